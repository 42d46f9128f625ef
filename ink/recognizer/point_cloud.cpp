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

// Pairs each point of `a`, from `start` on, with the nearest still unpaired point of
// `b`. Paired points move far away instead of being skipped, which keeps the inner loop
// free of branches.
float GreedyMatch(const Cloud& a, const Cloud& b, int start, float limit) {
    constexpr float kFar = 1e6f;
    std::array<float, kCloudSize> bx, by, bax, bay;
    for (int j = 0; j < kCloudSize; ++j) {
        bx[j] = b[j].x;
        by[j] = b[j].y;
        bax[j] = b[j].axisX;
        bay[j] = b[j].axisY;
    }
    float sum = 0;
    int i = start;
    for (int step = 0; step < kCloudSize; ++step) {
        const CloudPoint& p = a[i];
        float best = std::numeric_limits<float>::infinity();
        int bestIndex = 0;
        for (int j = 0; j < kCloudSize; ++j) {
            const float dx = p.x - bx[j];
            const float dy = p.y - by[j];
            const float ax = p.axisX - bax[j];
            const float ay = p.axisY - bay[j];
            const float d = dx * dx + dy * dy + kAxisWeight * (ax * ax + ay * ay);
            if (d < best) {
                best = d;
                bestIndex = j;
            }
        }
        bx[bestIndex] = kFar;
        by[bestIndex] = kFar;
        sum += (1.0f - static_cast<float>(step) / kCloudSize) * std::sqrt(best);
        if (sum >= limit)
            return sum;
        i = (i + 1) % kCloudSize;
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
    // Starting points spread over the cloud, matched both ways, as the greedy matching
    // is not symmetric.
    constexpr int kStep = 8;
    float best = limit * kCloudSize;
    for (int start = 0; start < kCloudSize; start += kStep) {
        best = std::min(best, GreedyMatch(a, b, start, best));
        best = std::min(best, GreedyMatch(b, a, start, best));
    }
    return best / kCloudSize;
}

} // namespace recognizer
