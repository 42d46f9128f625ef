#include "ink/recognizer/segmentation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace recognizer {
namespace {

class DisjointSets {
public:
    explicit DisjointSets(std::size_t count) : parent(count) {
        std::iota(parent.begin(), parent.end(), std::size_t{0});
    }
    std::size_t Find(std::size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    }
    void Join(std::size_t a, std::size_t b) { parent[Find(a)] = Find(b); }

private:
    std::vector<std::size_t> parent;
};

float HorizontalOverlap(const Box& a, const Box& b) {
    return std::min(a.right, b.right) - std::max(a.left, b.left);
}

float VerticalGap(const Box& a, const Box& b) {
    return std::max(a.top, b.top) - std::min(a.bottom, b.bottom);
}

// Crossing or stacked strokes: '+', 't', 'T', '=', '%', 'x', 'E'.
bool SurelyTogether(const Box& a, const Box& b, float height) {
    const float narrow = std::min(a.Width(), b.Width());
    if (HorizontalOverlap(a, b) > 0.5f * std::max(narrow, 0.15f * height))
        return true;
    const Box& wide = a.Width() >= b.Width() ? a : b;
    const Box& thin = a.Width() >= b.Width() ? b : a;
    const float inset = 0.1f * wide.Width();
    return thin.CenterX() > wide.left + inset && thin.CenterX() < wide.right - inset &&
           VerticalGap(a, b) < 0.15f * height;
}

bool IsSmallMark(const Box& box, float height) {
    return std::max(box.Width(), box.Height()) < 0.3f * height;
}

} // namespace

std::vector<StrokeIndexes> SplitLines(const std::vector<Polyline>& strokes) {
    std::vector<Box> boxes;
    for (const Polyline& s : strokes)
        boxes.push_back(BoxOf(s));
    std::vector<float> heights;
    for (const Box& b : boxes)
        heights.push_back(b.Height());
    const float tallest = heights.empty() ? 0 : *std::max_element(heights.begin(), heights.end());

    // Bands of the taller strokes, tallest first, so that the full-height characters
    // set out each line before the shorter strokes (a ring of a %, a small letter) are
    // placed: a stroke whose centre lies within a band, with a margin for the commas and
    // descenders that reach below the baseline, joins it.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < strokes.size(); ++i)
        if (boxes[i].Height() >= 0.3f * tallest)
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return boxes[a].Height() > boxes[b].Height();
    });

    struct Band {
        float top, bottom;
        float height; // of the band's first, tallest stroke
        StrokeIndexes strokes;
    };
    std::vector<Band> bands;
    for (std::size_t i : order) {
        const Box& box = boxes[i];
        // A stroke resting on one of the band's strokes (the lower ring of an 8 drawn
        // as two) belongs to it, however far its centre lies from the band's.
        auto rests = [&](std::size_t j) {
            const Box& other = boxes[j];
            return HorizontalOverlap(box, other) > 0.5f * std::min(box.Width(), other.Width()) &&
                   VerticalGap(box, other) < 0.1f * std::min(box.Height(), other.Height());
        };
        auto holds = [&](const Band& band) {
            const float margin = 0.25f * band.height;
            return (box.CenterY() > band.top - margin && box.CenterY() < band.bottom + margin) ||
                   std::any_of(band.strokes.begin(), band.strokes.end(), rests);
        };
        auto band = std::find_if(bands.begin(), bands.end(), holds);
        if (band == bands.end()) {
            bands.push_back({box.top, box.bottom, box.Height(), {i}});
            continue;
        }
        band->top = std::min(band->top, box.top);
        band->bottom = std::max(band->bottom, box.bottom);
        band->strokes.push_back(i);
    }
    std::sort(bands.begin(), bands.end(),
              [](const Band& a, const Band& b) { return a.top < b.top; });
    // Short strokes join the band nearest to their centre.
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (boxes[i].Height() >= 0.3f * tallest)
            continue;
        if (bands.empty()) {
            bands.push_back({boxes[i].top, boxes[i].bottom, boxes[i].Height(), {}});
        }
        const float y = boxes[i].CenterY();
        auto distance = [y](const Band& band) {
            return y < band.top ? band.top - y : (y > band.bottom ? y - band.bottom : 0.0f);
        };
        std::min_element(bands.begin(), bands.end(), [&](const Band& a, const Band& b) {
            return distance(a) < distance(b);
        })->strokes.push_back(i);
    }
    std::vector<StrokeIndexes> lines;
    for (Band& band : bands) {
        std::sort(band.strokes.begin(), band.strokes.end());
        lines.push_back(std::move(band.strokes));
    }
    return lines;
}

float EstimateLineHeight(const std::vector<Polyline>& strokes, const StrokeIndexes& line) {
    std::vector<float> heights;
    float tallest = 0;
    for (std::size_t i : line)
        tallest = std::max(tallest, BoxOf(strokes[i]).Height());
    for (std::size_t i : line) {
        const float h = BoxOf(strokes[i]).Height();
        if (h >= 0.25f * tallest)
            heights.push_back(h);
    }
    if (heights.empty() || tallest <= 0)
        return 1.0f;
    std::sort(heights.begin(), heights.end());
    return heights[heights.size() * 3 / 4];
}

std::vector<Piece> GroupPieces(const std::vector<Polyline>& strokes, const StrokeIndexes& line,
                               float lineHeight) {
    const std::size_t n = line.size();
    std::vector<Box> boxes;
    for (std::size_t i : line)
        boxes.push_back(BoxOf(strokes[i]));
    DisjointSets sets(n);
    std::vector<bool> crossing(n, false);
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b)
            if (SurelyTogether(boxes[a], boxes[b], lineHeight)) {
                sets.Join(a, b);
                crossing[a] = crossing[b] = true;
            }

    // A small mark above another stroke (the dot of an i or j) joins the stroke it sits
    // on, preferring narrow stems to wide neighbours.
    std::vector<bool> isDot(n, false);
    for (std::size_t m = 0; m < n; ++m) {
        // A mark crossing or touching a stroke (the bar of a t) is no dot.
        const Box& mark = boxes[m];
        if (!IsSmallMark(mark, lineHeight) || crossing[m])
            continue;
        std::size_t best = n;
        float bestScore = 0.35f * lineHeight;
        for (std::size_t s = 0; s < n; ++s) {
            const Box& below = boxes[s];
            if (s == m || below.top < mark.bottom - 0.05f * lineHeight)
                continue;
            // Some set the dot high: up to a line height above the stem.
            if (below.top - mark.bottom > lineHeight || below.Height() < 0.3f * lineHeight)
                continue;
            float score = std::abs(below.CenterX() - mark.CenterX());
            if (below.Width() < 0.2f * lineHeight)
                score *= 0.5f;
            if (score < bestScore) {
                bestScore = score;
                best = s;
            }
        }
        if (best != n) {
            sets.Join(m, best);
            isDot[m] = true;
        }
    }

    std::vector<Piece> pieces;
    std::vector<std::size_t> pieceOfRoot(n, n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t root = sets.Find(i);
        if (pieceOfRoot[root] == n) {
            pieceOfRoot[root] = pieces.size();
            pieces.push_back({{}, boxes[i]});
        }
        Piece& piece = pieces[pieceOfRoot[root]];
        piece.strokes.push_back(line[i]);
        piece.box = piece.box.United(boxes[i]);
        piece.dotted = piece.dotted || isDot[i];
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.box.CenterX() < b.box.CenterX(); });
    return pieces;
}

} // namespace recognizer
