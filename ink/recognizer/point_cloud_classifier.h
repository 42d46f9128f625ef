#pragma once
// Shape classifier that compares point clouds with stored templates.
#include <array>
#include <cstdint>
#include <vector>

#include "ink/recognizer/point_cloud.h"
#include "ink/recognizer/shape_classifier.h"

namespace recognizer {

class PointCloudClassifier final : public ShapeClassifier {
public:
    struct Template {
        char16_t character;
        Cloud cloud;
    };

    explicit PointCloudClassifier(std::vector<Template> templates);
    // The classifier over the generated template table.
    static const PointCloudClassifier& BuiltIn();

    std::vector<ShapeMatch> Rank(const std::vector<Polyline>& strokes,
                                 std::u16string_view among) const override;
    std::size_t TemplateCount() const { return templates_.size(); }

private:
    // A coarse picture of a cloud: where its points lie and which way the ink runs
    // there. Comparing these first keeps the costly point matching to a short list.
    static constexpr int kGridSide = 5;
    static constexpr int kPlanes = 5; // occupancy, then four directions
    // Bytes, padded to a multiple of 16, so the comparison over thousands of templates
    // runs as whole-vector integer arithmetic.
    using Features = std::array<std::uint8_t, (kGridSide * kGridSide * kPlanes + 15) / 16 * 16>;
    static Features FeaturesOf(const Cloud& cloud);

    // Templates of one character in a row, so that a ranking among some characters
    // skips the others' templates wholesale.
    struct Run {
        char16_t character;
        std::size_t begin, end;
    };

    std::vector<Template> templates_;
    std::vector<Features> features_;
    std::vector<Run> runs_;
};

} // namespace recognizer
