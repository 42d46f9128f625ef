// Handwriting drawn into the ink pane with the mouse, then its recognize message: the pane
// holds the text, and an expression among it evaluates as the calculator's paste would.
#include <gtest/gtest.h>

#include "calc/expression.h"
#include "ink/recognizer/stroke_text.h"
#include "tests/ink/rich_ink_fixture_win.h"
#include "tests/recognizer/test_data.h"

namespace {

using richink_test::RichInkPane;

using recognizer_test::LoadLine;

class RecognizePane : public RichInkPane {
protected:
    // Writes `line` with mouse messages at `zoom` percent, its left end near the pane's
    // left edge.
    void Write(const HandwrittenLine& line, int zoom) {
        Send(RIM_SETZOOM, 0, zoom);
        Send(RIM_SETINPUTMODE, 0);
        int left = line.front().points.front().x;
        for (const InkStroke& stroke : line)
            for (const InkPoint& p : stroke.points)
                left = std::min(left, p.x);
        for (const InkStroke& stroke : line) {
            std::vector<POINT> path;
            for (const InkPoint& p : stroke.points)
                path.push_back({(p.x - left + 10) * zoom / 100, p.y * zoom / 100});
            Drag(path);
        }
    }

    // The recognized text, without the line breaks that lead to the ink's line.
    std::wstring Recognized() {
        EXPECT_NE(Send(RIM_RECOGNIZE), 0);
        const std::wstring text = Text();
        return text.substr(std::min(text.size(), text.find_first_not_of(L"\r\n")));
    }
};

TEST_F(RecognizePane, SumWrittenInThePaneEvaluates) {
    Write(LoadLine("twelve-plus-thirty.ink"), 100);
    EXPECT_EQ(Content().strokes.size(), 6u);
    const std::wstring text = Recognized();
    EXPECT_EQ(text, L"12+30");
    EXPECT_TRUE(Content().strokes.empty());
    double value = 0;
    ASSERT_TRUE(EvaluateText(std::u16string(text.begin(), text.end()), u'.', value));
    EXPECT_EQ(value, 42.0);
}

// A real writer's characters sized and placed as people write a sum: a small = sitting
// low, brackets taller than the digits, a 4 of two strokes, a full stop on the baseline
// (data/make_pane_sum.py). Its = gets the sum's value.
TEST_F(RecognizePane, SumWrittenAsPeopleWriteItEvaluates) {
    Write(LoadLine("real-placed-sum.ink"), 100);
    EXPECT_EQ(Recognized(), L"(4+2.5)/5=1.3");
}

TEST_F(RecognizePane, WordsWrittenInThePane) {
    // Wider than the pane: the pointer, captured, goes on beyond its right edge.
    Write(LoadLine("shopping-list.ink"), 100);
    EXPECT_EQ(Recognized(), L"Shopping list");
    EXPECT_EQ(Send(RIM_GETINPUTMODE), 0);
}

} // namespace
