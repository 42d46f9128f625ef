// A sum written by hand in the note pane with the mouse, recognized, copied with COPY and
// pasted into the calculator with PASTE, as a user works one out.
#include "tests/notes/note_app_fixture_win.h"

#include "ink/recognizer/stroke_text.h"
#include "shell/command_ids.h"
#include "tests/recognizer/test_data.h"

namespace {

using WrittenSum = NoteApp;

TEST_F(WrittenSum, RecognizedAndPastedIntoTheCalculatorGivesItsResult) {
    const struct {
        const char* file;
        const wchar_t* text;
        const char16_t* result;
    } cases[] = {
        {"twelve-plus-thirty-equals.ink", L"12+30=", u"42"},
        // One real writer's own characters at their real sizes.
        {"real-writer-sum.ink", L"322+14+186", u"522"},
        // Another writer's product, with the x as written.
        {"real-writer-product.ink", L"843x719", u"606,117"},
    };
    for (const auto& c : cases) {
        SendMessageW(running->hwnd, WM_COMMAND, CommandId(Command::NoteMode), 0);
        Notes().NewNote(false);
        ToPane(RIM_SETZOOM, 0, 100);
        ToPane(RIM_SETINPUTMODE, 0);
        for (const InkStroke& stroke : recognizer_test::LoadLine(c.file)) {
            const InkPoint& first = stroke.points.front();
            ToPane(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.x, first.y));
            for (const InkPoint& p : stroke.points)
                ToPane(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
            const InkPoint& last = stroke.points.back();
            ToPane(WM_LBUTTONUP, 0, MAKELPARAM(last.x, last.y));
        }
        Notes().EditCommand(NoteEdit::Recognize);
        const std::wstring text = PaneText();
        EXPECT_EQ(text.substr(std::min(text.size(), text.find_first_not_of(L"\r\n"))), c.text)
            << c.file;

        SendMessageW(running->hwnd, WM_COMMAND, CommandId(Command::Copy), 0); // the whole note
        SendMessageW(running->hwnd, WM_COMMAND, CommandId(Command::CalculatorMode), 0);
        SendMessageW(running->hwnd, WM_COMMAND, CommandId(Command::Paste), 0);
        EXPECT_EQ(running->Display(), c.result) << c.file;
    }
}

} // namespace
