#pragma once
// Shape classifier that compares point clouds with stored templates.
#include <array>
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

    std::vector<ShapeMatch> Rank(const std::vector<Polyline>& strokes) const override;
    std::size_t TemplateCount() const { return templates_.size(); }

private:
    // A coarse occupancy picture of a cloud; comparing these first keeps the costly
    // point matching to a short list of templates.
    static constexpr int kGridSide = 7;
    using Grid = std::array<float, kGridSide * kGridSide>;
    static Grid GridOf(const Cloud& cloud);

    std::vector<Template> templates_;
    std::vector<Grid> grids_;
};

} // namespace recognizer
