#include "ink/recognizer/point_cloud_classifier.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ink/recognizer/template_data.h"

namespace recognizer {
namespace {

// How many templates, nearest by occupancy, get the full point matching.
constexpr std::size_t kShortList = 64;

} // namespace

PointCloudClassifier::PointCloudClassifier(std::vector<Template> templates)
    : templates_(std::move(templates)) {
    grids_.reserve(templates_.size());
    for (const Template& t : templates_)
        grids_.push_back(GridOf(t.cloud));
}

const PointCloudClassifier& PointCloudClassifier::BuiltIn() {
    static const PointCloudClassifier classifier = [] {
        std::vector<Template> templates;
        templates.reserve(kTemplateRecordCount);
        for (std::size_t i = 0; i < kTemplateRecordCount; ++i) {
            const TemplateRecord& record = kTemplateRecords[i];
            Template t{record.character, {}};
            for (int k = 0; k < kCloudSize; ++k)
                t.cloud[k] = {record.coordinates[2 * k] / 127.0f,
                              record.coordinates[2 * k + 1] / 127.0f};
            templates.push_back(t);
        }
        return PointCloudClassifier(std::move(templates));
    }();
    return classifier;
}

PointCloudClassifier::Grid PointCloudClassifier::GridOf(const Cloud& cloud) {
    // Normalized clouds lie within [-1, 1]; each point is spread bilinearly over the
    // four nearest cells.
    Grid grid{};
    for (const Vec2& p : cloud) {
        const float gx = std::clamp((p.x + 1) / 2 * (kGridSide - 1), 0.0f, kGridSide - 1.001f);
        const float gy = std::clamp((p.y + 1) / 2 * (kGridSide - 1), 0.0f, kGridSide - 1.001f);
        const int cx = static_cast<int>(gx);
        const int cy = static_cast<int>(gy);
        const float fx = gx - cx;
        const float fy = gy - cy;
        grid[cy * kGridSide + cx] += (1 - fx) * (1 - fy);
        grid[cy * kGridSide + cx + 1] += fx * (1 - fy);
        grid[(cy + 1) * kGridSide + cx] += (1 - fx) * fy;
        grid[(cy + 1) * kGridSide + cx + 1] += fx * fy;
    }
    return grid;
}

std::vector<ShapeMatch> PointCloudClassifier::Rank(const std::vector<Polyline>& strokes) const {
    const Cloud cloud = NormalizeShape(ResampleStrokes(strokes));
    const Grid grid = GridOf(cloud);

    std::vector<std::pair<float, std::size_t>> coarse(templates_.size());
    for (std::size_t i = 0; i < templates_.size(); ++i) {
        float sum = 0;
        for (std::size_t k = 0; k < grid.size(); ++k)
            sum += (grid[k] - grids_[i][k]) * (grid[k] - grids_[i][k]);
        coarse[i] = {sum, i};
    }
    const std::size_t shortList = std::min(kShortList, coarse.size());
    std::partial_sort(coarse.begin(), coarse.begin() + static_cast<std::ptrdiff_t>(shortList),
                      coarse.end());

    std::vector<ShapeMatch> matches;
    for (std::size_t n = 0; n < shortList; ++n) {
        const Template& t = templates_[coarse[n].second];
        auto same = std::find_if(matches.begin(), matches.end(),
                                 [&](const ShapeMatch& m) { return m.character == t.character; });
        const float limit = same == matches.end() ? std::numeric_limits<float>::infinity()
                                                  : same->distance * kCloudSize;
        const float distance = CloudDistance(cloud, t.cloud, limit) / kCloudSize;
        if (same == matches.end())
            matches.push_back({t.character, distance});
        else
            same->distance = std::min(same->distance, distance);
    }
    std::sort(matches.begin(), matches.end(),
              [](const ShapeMatch& a, const ShapeMatch& b) { return a.distance < b.distance; });
    return matches;
}

} // namespace recognizer
