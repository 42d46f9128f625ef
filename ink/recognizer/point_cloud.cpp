#include "ink/recognizer/point_cloud.h"

#include <cmath>

namespace recognizer {
namespace {

// How much a difference in direction counts against a difference in position.
constexpr float kAxisWeight = 0.04f;

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

float PathLength(const std::vector<Polyline>& strokes) {
    float length = 0;
    for (const Polyline& stroke : strokes)
        for (std::size_t i = 1; i < stroke.size(); ++i)
            length += Distance(stroke[i - 1], stroke[i]);
    return length;
}

// Sum over the points of `a` of the distance to the nearest point of `b`, any point of
// `b` serving as often as it is nearest. Stops once the sum passes `limit`.
float NearestSum(const Cloud& a, const Cloud& b, float limit) {
    float sum = 0;
    for (const CloudPoint& p : a) {
        float best = std::numeric_limits<float>::infinity();
        for (const CloudPoint& q : b) {
            const float dx = p.x - q.x;
            const float dy = p.y - q.y;
            const float ax = p.axisX - q.axisX;
            const float ay = p.axisY - q.axisY;
            best = std::min(best, dx * dx + dy * dy + kAxisWeight * (ax * ax + ay * ay));
        }
        sum += std::sqrt(best);
        if (sum >= limit)
            break;
    }
    return sum;
}

bool StartsStroke(const ResampledInk& ink, int i) {
    return (ink.strokeStarts >> i) & 1u;
}

} // namespace

ResampledInk ResampleStrokes(const std::vector<Polyline>& strokes) {
    ResampledInk ink;
    const float length = PathLength(strokes);
    const Vec2 first = strokes.front().front();
    if (length <= 0) {
        ink.points.fill(first);
        return ink;
    }
    const float interval = length / (kCloudSize - 1);
    int count = 0;
    ink.points[count++] = first;
    float walked = 0;
    for (std::size_t s = 0; s < strokes.size(); ++s) {
        const Polyline& stroke = strokes[s];
        // The first point placed on this stroke begins it.
        bool pending = s > 0;
        Vec2 previous = stroke.front();
        for (std::size_t i = 1; i < stroke.size() && count < kCloudSize; ++i) {
            const Vec2 current = stroke[i];
            float d = Distance(previous, current);
            while (d > 0 && walked + d >= interval && count < kCloudSize) {
                const float t = (interval - walked) / d;
                previous = {previous.x + t * (current.x - previous.x),
                            previous.y + t * (current.y - previous.y)};
                if (pending)
                    ink.strokeStarts |= 1u << count;
                pending = false;
                ink.points[count++] = previous;
                d = Distance(previous, current);
                walked = 0;
            }
            walked += d;
            previous = current;
        }
    }
    // Rounding can leave the last point or two unplaced.
    while (count < kCloudSize)
        ink.points[count++] = strokes.back().back();
    return ink;
}

Cloud MakeCloud(const ResampledInk& ink) {
    const auto& p = ink.points;
    Box box{p[0].x, p[0].y, p[0].x, p[0].y};
    Vec2 centroid;
    for (const Vec2& q : p) {
        box = box.United({q.x, q.y, q.x, q.y});
        centroid.x += q.x / kCloudSize;
        centroid.y += q.y / kCloudSize;
    }
    float size = std::max(box.Width(), box.Height());
    if (size <= 0)
        size = 1;
    Cloud cloud;
    for (int i = 0; i < kCloudSize; ++i) {
        cloud[i].x = (p[i].x - centroid.x) / size;
        cloud[i].y = (p[i].y - centroid.y) / size;
        // The chord through the neighbours on the same stroke.
        const int before = StartsStroke(ink, i) || i == 0 ? i : i - 1;
        const int after = i + 1 == kCloudSize || StartsStroke(ink, i + 1) ? i : i + 1;
        const float vx = p[after].x - p[before].x;
        const float vy = p[after].y - p[before].y;
        const float squared = vx * vx + vy * vy;
        if (squared > 0) {
            cloud[i].axisX = (vx * vx - vy * vy) / squared;
            cloud[i].axisY = 2 * vx * vy / squared;
        }
    }
    return cloud;
}

float CloudDistance(const Cloud& a, const Cloud& b, float limit) {
    // Nearest points both ways, so that neither a part missing from `a` nor one extra in
    // it goes unnoticed.
    const float total = 2 * kCloudSize * limit;
    const float there = NearestSum(a, b, total);
    if (there >= total)
        return limit;
    return std::min(limit, (there + NearestSum(b, a, total - there)) / (2 * kCloudSize));
}

} // namespace recognizer
