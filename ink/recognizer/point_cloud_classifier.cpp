#include "ink/recognizer/point_cloud_classifier.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ink/recognizer/template_data.h"

namespace recognizer {
namespace {

// How many templates, nearest by their coarse pictures, get the full point matching.
constexpr std::size_t kShortList = 48;
// How far down the coarse order to look for more templates of a character that has
// fewer than kNearest on the short list.
constexpr std::size_t kReserveList = 256;
// Characters farther than this multiple of the best distance are of no further
// interest, so their matching may stop early.
constexpr float kInterestRatio = 2.0f;
// How many of a character's closest templates make its score.
constexpr int kNearest = 3;

} // namespace

PointCloudClassifier::PointCloudClassifier(std::vector<Template> templates)
    : templates_(std::move(templates)) {
    features_.reserve(templates_.size());
    for (std::size_t i = 0; i < templates_.size(); ++i) {
        features_.push_back(FeaturesOf(templates_[i].cloud));
        if (runs_.empty() || runs_.back().character != templates_[i].character)
            runs_.push_back({templates_[i].character, i, i});
        runs_.back().end = i + 1;
    }
}

const PointCloudClassifier& PointCloudClassifier::BuiltIn() {
    static const PointCloudClassifier classifier = [] {
        std::vector<Template> templates;
        templates.reserve(kTemplateRecordCount);
        for (std::size_t i = 0; i < kTemplateRecordCount; ++i) {
            const TemplateRecord& record = kTemplateRecords[i];
            ResampledInk ink;
            ink.strokeStarts = record.strokeStarts;
            for (int k = 0; k < kCloudSize; ++k)
                ink.points[k] = {record.coordinates[2 * k] / 127.0f,
                                 record.coordinates[2 * k + 1] / 127.0f};
            templates.push_back({record.character, MakeCloud(ink)});
        }
        return PointCloudClassifier(std::move(templates));
    }();
    return classifier;
}

PointCloudClassifier::Features PointCloudClassifier::FeaturesOf(const Cloud& cloud) {
    // Clouds lie within [-1, 1]; each point is spread bilinearly over the four nearest
    // cells of every plane, weighted in the direction planes by how well its direction
    // fits the plane's (horizontal, diagonal, vertical, other diagonal).
    std::array<float, kGridSide * kGridSide * kPlanes> weights{};
    constexpr int kCells = kGridSide * kGridSide;
    for (const CloudPoint& p : cloud) {
        const float gx = std::clamp((p.x + 1) / 2 * (kGridSide - 1), 0.0f, kGridSide - 1.001f);
        const float gy = std::clamp((p.y + 1) / 2 * (kGridSide - 1), 0.0f, kGridSide - 1.001f);
        const int cx = static_cast<int>(gx);
        const int cy = static_cast<int>(gy);
        const float fx = gx - cx;
        const float fy = gy - cy;
        const float planeWeights[kPlanes] = {1.0f, std::max(0.0f, p.axisX), std::max(0.0f, p.axisY),
                                             std::max(0.0f, -p.axisX), std::max(0.0f, -p.axisY)};
        const int cells[4] = {cy * kGridSide + cx, cy * kGridSide + cx + 1,
                              (cy + 1) * kGridSide + cx, (cy + 1) * kGridSide + cx + 1};
        const float cellWeights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
        for (int plane = 0; plane < kPlanes; ++plane)
            for (int k = 0; k < 4; ++k)
                weights[plane * kCells + cells[k]] += planeWeights[plane] * cellWeights[k];
    }
    // A cell holds at most a few of the 32 points; 16 steps per point keep the rounding
    // well below the differences between shapes.
    Features features{};
    for (std::size_t k = 0; k < weights.size(); ++k)
        features[k] = static_cast<std::uint8_t>(std::min(255.0f, std::round(weights[k] * 16)));
    return features;
}

std::vector<ShapeMatch> PointCloudClassifier::Rank(const std::vector<Polyline>& strokes,
                                                   std::u16string_view among) const {
    const Cloud cloud = MakeCloud(ResampleStrokes(strokes));
    const Features features = FeaturesOf(cloud);

    std::vector<std::pair<std::int32_t, std::size_t>> coarse;
    coarse.reserve(templates_.size());
    for (const Run& run : runs_) {
        if (!among.empty() && among.find(run.character) == std::u16string_view::npos)
            continue;
        for (std::size_t i = run.begin; i < run.end; ++i) {
            std::int32_t sum = 0;
            for (std::size_t k = 0; k < features.size(); ++k) {
                const std::int32_t d = features[k] - features_[i][k];
                sum += d * d;
            }
            coarse.emplace_back(sum, i);
        }
    }
    const std::size_t shortList = std::min(kShortList, coarse.size());
    const std::size_t reserveList = std::min(kReserveList, coarse.size());
    const auto reserveEnd = coarse.begin() + static_cast<std::ptrdiff_t>(reserveList);
    std::nth_element(coarse.begin(), reserveEnd, coarse.end());
    std::sort(coarse.begin(), reserveEnd);

    // Each character scores the mean distance of its kNearest closest templates; one
    // odd template of another character then rarely outweighs several good ones.
    struct Nearest {
        char16_t character;
        std::array<float, kNearest> distances;
        int count;
    };
    std::vector<Nearest> nearest;
    float best = std::numeric_limits<float>::infinity();
    float farthest = 0;
    auto match = [&](Nearest& entry, const Template& t, float limit) {
        const float distance = CloudDistance(cloud, t.cloud, limit);
        best = std::min(best, distance);
        farthest = std::max(farthest, distance);
        if (distance < entry.distances.back()) {
            entry.distances.back() = distance;
            std::sort(entry.distances.begin(), entry.distances.end());
        }
        ++entry.count;
    };
    for (std::size_t n = 0; n < shortList; ++n) {
        const Template& t = templates_[coarse[n].second];
        auto entry = std::find_if(nearest.begin(), nearest.end(),
                                  [&](const Nearest& e) { return e.character == t.character; });
        if (entry == nearest.end()) {
            nearest.push_back({t.character, {}, 0});
            entry = nearest.end() - 1;
            entry->distances.fill(std::numeric_limits<float>::infinity());
        }
        match(*entry, t, std::min(entry->distances.back(), kInterestRatio * best));
    }
    // A character with only one or two templates on the short list would otherwise
    // score by a stand-in distance; its next nearest templates give the real one.
    for (Nearest& entry : nearest)
        for (std::size_t n = shortList; n < reserveList && entry.count < kNearest; ++n)
            if (const Template& t = templates_[coarse[n].second]; t.character == entry.character)
                match(entry, t, std::numeric_limits<float>::infinity());

    std::vector<ShapeMatch> matches;
    for (const Nearest& e : nearest) {
        float sum = 0;
        for (int k = 0; k < kNearest; ++k)
            sum += k < e.count ? e.distances[k] : farthest;
        matches.push_back({e.character, sum / kNearest});
    }
    std::sort(matches.begin(), matches.end(),
              [](const ShapeMatch& a, const ShapeMatch& b) { return a.distance < b.distance; });
    return matches;
}

} // namespace recognizer
