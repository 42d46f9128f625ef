// Recognize: handwriting in the pane becomes text at the ink's place, as one undoable step.
#include "ink/recognizer/recognizer.h"
#include "ink/recognizer/stroke_text.h"
#include "rich_ink_fixture_win.h"

#include <fstream>
#include <sstream>

namespace richink_test {
namespace {

std::vector<InkStroke> Handwriting() {
    // The sample path comes from the FLIPSUM_HANDWRITING_SAMPLE macro. The parsed lines are
    // flattened into one stroke list; a parse error is only recorded, so callers check for an
    // empty result.
    std::ifstream file(FLIPSUM_HANDWRITING_SAMPLE);
    std::stringstream text;
    text << file.rdbuf();
    StrokeTextResult parsed = ParseStrokeText(text.str());
    EXPECT_EQ(parsed.error, "");
    std::vector<InkStroke> strokes;
    for (const HandwrittenLine& line : parsed.lines)
        strokes.insert(strokes.end(), line.begin(), line.end());
    return strokes;
}

// Recognized text on an empty note: at the ink's line, below the line breaks that get there.
void ExpectAtInkLine(const std::u16string& text, const std::u16string& words) {
    // The text must be a run of line breaks followed by exactly the words; the breaks alternate
    // '\r', '\n', so only whole CR LF pairs pass.
    ASSERT_GE(text.size(), words.size());
    const std::u16string breaks = text.substr(0, text.size() - words.size());
    EXPECT_EQ(text.substr(breaks.size()), words);
    for (std::size_t i = 0; i < breaks.size(); ++i)
        EXPECT_EQ(breaks[i], i % 2 ? u'\n' : u'\r');
}

using RichInkRecognize = RichInkPane;

TEST_F(RichInkRecognize, AllInkBecomesTextAndUndoBringsItBack) {
    const std::vector<InkStroke> ink = Handwriting();
    ASSERT_FALSE(ink.empty());
    // The expected words come from the same recognizer, so these tests check placement and undo,
    // not recognition quality.
    const std::u16string expected = RecognizeInk(ink);
    ASSERT_FALSE(expected.empty());
    Load({u"", ink});
    Send(RIM_SETINPUTMODE, 0);

    // A nonzero return means ink was turned into text; the input mode set just before must stay 0.
    EXPECT_NE(Send(RIM_RECOGNIZE), 0);
    ExpectAtInkLine(Content().text, expected);
    EXPECT_TRUE(Content().strokes.empty());
    EXPECT_NE(Send(EM_GETMODIFY), 0);
    EXPECT_EQ(Send(RIM_GETINPUTMODE), 0);

    Send(RIM_UNDO);
    EXPECT_EQ(Content(), (InkContent{u"", ink}));
    Send(RIM_REDO);
    ExpectAtInkLine(Content().text, expected);
}

TEST_F(RichInkRecognize, InkBelowTheTextStartsItsOwnLine) {
    const std::vector<InkStroke> ink = Handwriting();
    const std::u16string words = RecognizeInk(ink);
    Load({u"Title", ink});
    Send(RIM_RECOGNIZE);
    const std::u16string text = Content().text;
    // rfind(..., 0) only matches at position 0, so this checks that the text still begins with the
    // title followed by a break.
    EXPECT_EQ(text.rfind(u"Title\r\n", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - words.size()), words);
    EXPECT_TRUE(Content().strokes.empty());
}

TEST_F(RichInkRecognize, OnlyTheSelectedInkIsRecognized) {
    std::vector<InkStroke> ink = Handwriting();
    const InkStroke faraway{{{10, 180}, {60, 190}}, 2, 0};
    ink.push_back(faraway);
    Load({u"", ink});
    // At 25 % the handwriting (x 38 to 526, y 38 to 90) fits the pane: select all of it but
    // not the stroke below.
    Send(RIM_SETZOOM, 0, 25);
    // At 25 % the stray stroke at y 180..190 lands at y 45..47.5, outside the right-button drag
    // box that ends at y 30.
    Drag({{0, 0}, {150, 30}}, WM_RBUTTONDOWN, WM_RBUTTONUP);
    ink.pop_back();
    EXPECT_NE(Send(RIM_RECOGNIZE), 0);
    ExpectAtInkLine(Content().text, RecognizeInk(ink));
    EXPECT_EQ(Content().strokes, std::vector<InkStroke>{faraway});
}

TEST_F(RichInkRecognize, NothingToRecognizeChangesNothing) {
    // Both an empty pane and a text-only pane return 0 and stay unmodified.
    EXPECT_EQ(Send(RIM_RECOGNIZE), 0);
    Load({u"text", {}});
    EXPECT_EQ(Send(RIM_RECOGNIZE), 0);
    EXPECT_EQ(Send(EM_GETMODIFY), 0);
    EXPECT_EQ(Text(), L"text");
}

} // namespace
} // namespace richink_test
