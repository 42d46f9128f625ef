#pragma once
// Crowded notes for benchmarks: handwriting-like strokes, short wobbly curves of 30 to 60
// points written with the pane's 2-unit pen, starting anywhere on a page. The same arguments
// give the same note in every build.
#include "ink/ink_content.h"

#include <cmath>

namespace bench {

// The page of the repaint benchmarks, in document units: at 200 % it fills the pane, and a full
// repaint draws every stroke.
inline constexpr int PageWidth = 240;
inline constexpr int PageHeight = 200;

inline InkContent CrowdedNote(int strokes, int pageWidth = PageWidth, int pageHeight = PageHeight) {
    InkContent note;
    std::uint32_t seed = 2026;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int i = 0; i < strokes; ++i) {
        InkStroke s{{}, 2, 0};
        double x = next(pageWidth), y = next(pageHeight);
        double angle = next(628) / 100.0;
        const int points = 30 + next(31);
        for (int k = 0; k < points; ++k) {
            s.points.push_back({static_cast<std::int32_t>(std::lround(x)),
                                static_cast<std::int32_t>(std::lround(y))});
            angle += (next(100) - 50) / 150.0;
            x += std::cos(angle) * 1.5;
            y += std::sin(angle) * 1.5;
        }
        note.strokes.push_back(std::move(s));
    }
    return note;
}

} // namespace bench
