// A sum written by hand in the note pane with the mouse, recognized, copied with COPY and
// pasted into the calculator with PASTE, as a user works one out.
#include "tests/notes/note_app_fixture_win.h"

#include "ink/recognizer/recognizer.h"
#include "ink/recognizer/stroke_text.h"
#include "ink/ink_format.h"
#include "ink/stroke_geometry.h"
#include "ink/written_sums.h"
#include "shell/command_ids.h"
#include "tests/recognizer/test_data.h"

namespace {

class WrittenSum : public NoteApp {
protected:
    // A new note holding `ink`, written with the mouse at 100 %.
    void Write(const HandwrittenLine& ink) {
        SendMessageW(running->hwnd, WM_COMMAND, CommandId(Command::NoteMode), 0);
        Notes().NewNote(false);
        ToPane(RIM_SETZOOM, 0, 100);
        ToPane(RIM_SETINPUTMODE, 0);
        for (const InkStroke& stroke : ink) {
            const InkPoint& first = stroke.points.front();
            ToPane(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.x, first.y));
            for (const InkPoint& p : stroke.points)
                ToPane(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
            const InkPoint& last = stroke.points.back();
            ToPane(WM_LBUTTONUP, 0, MAKELPARAM(last.x, last.y));
        }
    }
    // The ink the pane holds, as it took it from the pointer, read through its own stream.
    std::vector<InkStroke> PaneInk() {
        std::vector<std::uint8_t> bytes;
        auto write = [](std::uintptr_t cookie, std::uint8_t* buffer, std::int32_t count,
                        std::int32_t* done) -> std::uint32_t {
            auto& out = *reinterpret_cast<std::vector<std::uint8_t>*>(cookie);
            out.insert(out.end(), buffer, buffer + count);
            *done = count;
            return 0;
        };
        EDITSTREAM es{reinterpret_cast<std::uintptr_t>(&bytes), 0, write};
        ToPane(EM_STREAMOUT, 0x10802, reinterpret_cast<LPARAM>(&es));
        InkContent content;
        EXPECT_EQ(DecodeInkContent(bytes, content), InkFormatStatus::Ok);
        return content.strokes;
    }
    // The pane's text without the line breaks that lead down to the ink's line.
    std::wstring WrittenText() {
        const std::wstring text = PaneText();
        return text.substr(std::min(text.size(), text.find_first_not_of(L"\r\n")));
    }
};

// Once the pick list shows, moves `downs` rows down from its first item and takes that one.
struct ListPicker {
    static inline int downs = 0;
    static inline bool shown = false;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
        HWND list = FindWindowW(L"MListWin", nullptr);
        if (!list || !IsWindowVisible(list))
            return;
        KillTimer(nullptr, id);
        shown = true;
        for (int i = 0; i < downs; ++i)
            SendMessageW(list, WM_KEYDOWN, VK_DOWN, 1);
        SendMessageW(list, WM_KEYDOWN, VK_RETURN, 1);
    }
    static UINT_PTR Start(int rows) {
        downs = rows;
        shown = false;
        return SetTimer(nullptr, 0, 50, Tick);
    }
};

std::wstring Wide(const std::u16string& text) {
    return {text.begin(), text.end()};
}

TEST_F(WrittenSum, RecognizedAndPastedIntoTheCalculatorGivesItsResult) {
    const struct {
        const char* file;
        const wchar_t* text;
        const char16_t* result;
    } cases[] = {
        {"twelve-plus-thirty-equals.ink", L"12+30=42", u"42"},
        // One real writer's own characters at their real sizes.
        {"real-writer-sum.ink", L"322+14+186", u"522"},
        // Another writer's product, with the x as written.
        {"real-writer-product.ink", L"843x719", u"606,117"},
    };
    for (const auto& c : cases) {
        Write(recognizer_test::LoadLine(c.file));
        Notes().EditCommand(NoteEdit::Recognize);
        EXPECT_EQ(WrittenText(), c.text) << c.file;

        SendMessageW(running->hwnd, WM_COMMAND, CommandId(Command::Copy), 0); // the whole note
        SendMessageW(running->hwnd, WM_COMMAND, CommandId(Command::CalculatorMode), 0);
        SendMessageW(running->hwnd, WM_COMMAND, CommandId(Command::Paste), 0);
        EXPECT_EQ(running->Display(), c.result) << c.file;
    }
}

TEST_F(WrittenSum, ATapOnTheSumOffersItsOtherReadingsAndTheChosenOneIsSolved) {
    const HandwrittenLine ink = recognizer_test::LoadLine("twelve-plus-thirty-equals.ink");
    Write(ink);
    // The list offers the recognizer's other readings of the sum: the second is taken.
    const InkRecognition read = RecognizeInkWords(PaneInk());
    Notes().EditCommand(NoteEdit::Recognize);
    ASSERT_EQ(WrittenText(), L"12+30=42");

    ASSERT_EQ(read.words.size(), 1u);
    ASSERT_GE(read.words[0].alternates.size(), 2u);
    InkRecognition chosen{read.words[0].alternates[1], {}};
    SolveWrittenSums(chosen, u'.');

    // The text stands where the ink began: a tap a little inside its left end.
    InkRect area;
    for (const InkStroke& stroke : ink)
        area = area.United(StrokeBounds(stroke));
    const LPARAM at = MAKELPARAM(area.left + 4, (area.top + area.bottom) / 2);
    ToPane(RIM_SETINPUTMODE, 1);
    const UINT_PTR timer = ListPicker::Start(1);
    ToPane(WM_LBUTTONDOWN, MK_LBUTTON, at);
    ToPane(WM_LBUTTONUP, 0, at);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(ListPicker::shown);
    std::wstring offered;
    for (const std::u16string& a : read.words[0].alternates)
        offered += Wide(a) + L" ";
    EXPECT_EQ(WrittenText(), Wide(chosen.text)) << "offered: " << offered;

    // One step back: the sum as first read, with its value.
    ToPane(RIM_UNDO);
    EXPECT_EQ(WrittenText(), L"12+30=42");
    // The same list from Tools > Alternates, its last item turning the sum into ink.
    const UINT_PTR again = ListPicker::Start(static_cast<int>(read.words[0].alternates.size()));
    SendMessageW(running->hwnd, WM_COMMAND, CommandId(Command::Alternates), 0);
    KillTimer(nullptr, again);
    EXPECT_TRUE(ListPicker::shown);
    EXPECT_EQ(WrittenText(), L"42");
    EXPECT_EQ(PaneInk().size(), read.words[0].strokes.size());
}

} // namespace

namespace {

std::vector<std::uint8_t> FileBytes(const std::wstring& path) {
    std::vector<std::uint8_t> bytes(1 << 16);
    DWORD got = 0;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    bytes.resize(got);
    return bytes;
}

TEST_F(WrittenSum, AChosenReadingIsLearnedUntilForgottenAndADamagedFormsFileIsRebuilt) {
    // A damaged file of forms is not used, and is written anew.
    HANDLE file = CreateFileW(formsFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "damaged", 7, &written, nullptr);
    CloseHandle(file);
    EXPECT_EQ(ToPane(RIM_SETFORMSFILE, 0, reinterpret_cast<LPARAM>(formsFile.c_str())), 0);
    const recognizer::WriterForms empty = NewWriterForms();
    EXPECT_EQ(FileBytes(formsFile), empty.Save());

    // The sum is read as 12+30=; the writer says it is another reading of as many characters.
    const HandwrittenLine ink = recognizer_test::LoadLine("twelve-plus-thirty-equals.ink");
    Write(ink);
    const InkRecognition read = RecognizeInkWords(PaneInk());
    ASSERT_EQ(read.words.size(), 1u);
    int row = -1;
    for (std::size_t i = 0; i < read.words[0].alternates.size() && row < 0; ++i)
        if (read.words[0].alternates[i].size() == read.words[0].length)
            row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    const std::u16string chosen = read.words[0].alternates[static_cast<std::size_t>(row)];
    Notes().EditCommand(NoteEdit::Recognize);
    ASSERT_EQ(WrittenText().substr(0, 6), L"12+30=");
    InkRect area;
    for (const InkStroke& stroke : ink)
        area = area.United(StrokeBounds(stroke));
    const LPARAM at = MAKELPARAM(area.left + 4, (area.top + area.bottom) / 2);
    ToPane(RIM_SETINPUTMODE, 1);
    const UINT_PTR timer = ListPicker::Start(row);
    ToPane(WM_LBUTTONDOWN, MK_LBUTTON, at);
    ToPane(WM_LBUTTONUP, 0, at);
    KillTimer(nullptr, timer);
    ASSERT_TRUE(ListPicker::shown);
    ASSERT_EQ(WrittenText().substr(0, chosen.size()), Wide(chosen));
    const std::optional<recognizer::WriterForms> learned =
        recognizer::WriterForms::Load(FileBytes(formsFile), empty.NetworkHashValue());
    ASSERT_TRUE(learned);
    EXPECT_FALSE(learned->Empty());

    // Written again, the same forms read as chosen.
    Write(ink);
    Notes().EditCommand(NoteEdit::Recognize);
    EXPECT_EQ(WrittenText().substr(0, chosen.size()), Wide(chosen));

    // Forgotten (after saying yes), the old reading is back.
    {
        BoxAnswers yes(IDYES);
        SendMessageW(running->hwnd, WM_COMMAND, CommandId(Command::ForgetHandwriting), 0);
        ASSERT_EQ(yes.texts.size(), 1u);
    }
    EXPECT_EQ(FileBytes(formsFile), empty.Save());
    Write(ink);
    Notes().EditCommand(NoteEdit::Recognize);
    EXPECT_EQ(WrittenText().substr(0, 6), L"12+30=");
}

} // namespace
