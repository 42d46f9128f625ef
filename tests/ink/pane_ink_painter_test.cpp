// The pane's ink as painted into its picture, natively.
#include "ink/pane_ink_painter.h"
#include "tests/ink/ink_editor_fixture.h"

namespace inkedit_test {
namespace {

constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t HaloRgb = 0x8CBEFF;

bool Dark(std::uint32_t p) {
    return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 64;
}

class PaneInk : public InkEditorTest {
protected:
    // Paints the whole pane's ink on white paper.
    std::vector<std::uint32_t> Paint() {
        std::vector<std::uint32_t> pixels(std::size_t(PaneWidth) * PaneHeight, White);
        PaneInkPainter painter(editor, renderer, {pixels.data(), PaneWidth, PaneHeight},
                               {0, 0, PaneWidth, PaneHeight});
        painter.DrawStrokes(trail);
        return pixels;
    }
    static std::uint32_t At(const std::vector<std::uint32_t>& pixels, int x, int y) {
        return pixels[std::size_t(y) * PaneWidth + std::size_t(x)];
    }

    InkRenderer renderer;
    LiveTrail trail;
};

// A "t" selected whole: the bar's halo goes under the stem, which stays whole where the bar
// crosses it, and a halo shows around both.
TEST_F(PaneInk, HalosGoUnderAllSelectedInk) {
    Writing(100);
    const InkStroke stem = Line(20, 10, 20, 60);
    const InkStroke bar = Line(5, 30, 40, 30);
    for (bool stemFirst : {true, false}) {
        SCOPED_TRACE(stemFirst ? "stem written first" : "bar written first");
        editor.Load({u"", stemFirst ? std::vector{stem, bar} : std::vector{bar, stem}});
        editor.SelectAllInk();
        const auto pixels = Paint();
        for (int y : {26, 27, 33, 34}) // on the stem, inside the bar's halo
            EXPECT_TRUE(Dark(At(pixels, 20, y))) << "stem at y " << y;
        for (int x : {16, 17, 23, 24}) // on the bar, inside the stem's halo
            EXPECT_TRUE(Dark(At(pixels, x, 30))) << "bar at x " << x;
        EXPECT_EQ(At(pixels, 23, 45), HaloRgb);
        EXPECT_EQ(At(pixels, 30, 27), HaloRgb);
        EXPECT_EQ(At(pixels, 60, 60), White);
    }
}

// Unselected ink has no halo, and ink being moved is painted where it is being dragged.
TEST_F(PaneInk, SelectedInkIsPaintedWhereItIsDragged) {
    Writing(100);
    editor.Load({u"", {Line(20, 20, 60, 20), Line(20, 80, 60, 80)}});
    auto pixels = Paint();
    EXPECT_TRUE(Dark(At(pixels, 40, 20)));
    EXPECT_EQ(At(pixels, 40, 23), White);
    Drag({{10, 10}, {70, 30}}, PointerButton::Selecting);
    editor.PointerDown(editor.ToDocument(40, 20), PointerButton::Writing, false);
    editor.PointerMove(editor.ToDocument(40, 120));
    pixels = Paint();
    EXPECT_TRUE(Dark(At(pixels, 40, 120)));
    EXPECT_EQ(At(pixels, 40, 20), White);
    EXPECT_TRUE(Dark(At(pixels, 40, 80))) << "the other stroke stays";
    EXPECT_EQ(At(pixels, 40, 83), White);
}

} // namespace
} // namespace inkedit_test
