#include "ink/recognizer/point_cloud.h"

#include <cmath>

namespace recognizer {
namespace {

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
float SquaredDistance(Vec2 a, Vec2 b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

float PathLength(const std::vector<Polyline>& strokes) {
    float length = 0;
    for (const Polyline& stroke : strokes)
        for (std::size_t i = 1; i < stroke.size(); ++i)
            length += Distance(stroke[i - 1], stroke[i]);
    return length;
}

float GreedyMatch(const Cloud& a, const Cloud& b, int start, float limit) {
    std::array<bool, kCloudSize> matched{};
    float sum = 0;
    int i = start;
    for (int step = 0; step < kCloudSize; ++step) {
        float best = std::numeric_limits<float>::infinity();
        int bestIndex = 0;
        for (int j = 0; j < kCloudSize; ++j) {
            if (matched[j])
                continue;
            const float d = SquaredDistance(a[i], b[j]);
            if (d < best) {
                best = d;
                bestIndex = j;
            }
        }
        matched[bestIndex] = true;
        sum += (1.0f - static_cast<float>(step) / kCloudSize) * std::sqrt(best);
        if (sum >= limit)
            return sum;
        i = (i + 1) % kCloudSize;
    }
    return sum;
}

} // namespace

Cloud ResampleStrokes(const std::vector<Polyline>& strokes) {
    Cloud cloud{};
    const float length = PathLength(strokes);
    const Vec2 first = strokes.front().front();
    if (length <= 0) {
        cloud.fill(first);
        return cloud;
    }
    const float interval = length / (kCloudSize - 1);
    int count = 0;
    cloud[count++] = first;
    float walked = 0;
    for (const Polyline& stroke : strokes) {
        Vec2 previous = stroke.front();
        for (std::size_t i = 1; i < stroke.size() && count < kCloudSize; ++i) {
            const Vec2 current = stroke[i];
            float d = Distance(previous, current);
            while (d > 0 && walked + d >= interval && count < kCloudSize) {
                const float t = (interval - walked) / d;
                previous = {previous.x + t * (current.x - previous.x),
                            previous.y + t * (current.y - previous.y)};
                cloud[count++] = previous;
                d = Distance(previous, current);
                walked = 0;
            }
            walked += d;
            previous = current;
        }
    }
    // Rounding can leave the last point or two unplaced.
    while (count < kCloudSize)
        cloud[count++] = strokes.back().back();
    return cloud;
}

Cloud NormalizeShape(const Cloud& cloud) {
    Box box{cloud[0].x, cloud[0].y, cloud[0].x, cloud[0].y};
    Vec2 centroid;
    for (const Vec2& p : cloud) {
        box = box.United({p.x, p.y, p.x, p.y});
        centroid.x += p.x / kCloudSize;
        centroid.y += p.y / kCloudSize;
    }
    float size = std::max(box.Width(), box.Height());
    if (size <= 0)
        size = 1;
    Cloud normalized;
    for (int i = 0; i < kCloudSize; ++i)
        normalized[i] = {(cloud[i].x - centroid.x) / size, (cloud[i].y - centroid.y) / size};
    return normalized;
}

float CloudDistance(const Cloud& a, const Cloud& b, float limit) {
    // Starting points every sqrt(n) points, matched both ways, as the greedy matching
    // is not symmetric.
    constexpr int kStep = 5;
    float best = limit;
    for (int start = 0; start < kCloudSize; start += kStep) {
        best = std::min(best, GreedyMatch(a, b, start, best));
        best = std::min(best, GreedyMatch(b, a, start, best));
    }
    return best;
}

} // namespace recognizer
