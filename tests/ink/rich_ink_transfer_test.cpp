// Content leaving and entering the pane: the clipboard and the stream of a note file.
#include "rich_ink_fixture_win.h"

#include <cstring>
#include <functional>

namespace richink_test {
namespace {

const InkContent Note{u"Plan\r\nbuy milk", {Line(20, 60, 80, 70), Line(30, 90, 35, 140)}};

// The clipboard is opened with no owner, emptied, and given a moveable global block holding a copy
// of the data; after SetClipboardData the system owns the block, so it is not freed here.
void PutOnClipboard(UINT format, const void* data, std::size_t size) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    SetClipboardData(format, block);
    CloseClipboard();
}

void PutText(const std::wstring& text) {
    // The size counts the terminating null as well.
    PutOnClipboard(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

// Returns an empty string when the clipboard cannot be opened or holds no Unicode text.
std::wstring ClipboardText() {
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HGLOBAL block = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

void EmptyTheClipboard() {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
}

using RichInkClipboard = RichInkPane;

TEST_F(RichInkClipboard, TextCopiesAsUnicodeTextAndPastesBack) {
    Type(L"hello");
    Send(EM_SETSEL, 1, 4);
    Send(WM_COPY);
    // Selection 1..4 of "hello" is "ell"; copying leaves the text as it was, and pasting at 5
    // appends "ell".
    EXPECT_EQ(ClipboardText(), L"ell");
    EXPECT_EQ(Text(), L"hello");
    Send(EM_SETSEL, 5, 5);
    Send(WM_PASTE);
    EXPECT_EQ(Text(), L"helloell");
}

TEST_F(RichInkClipboard, TextFromOtherProgramsPastesWithLineBreaksMadeWhole) {
    PutText(L"x\ny");
    EXPECT_NE(Send(EM_CANPASTE), 0);
    Send(WM_PASTE);
    // A lone LF from outside becomes CR LF. Once the clipboard is empty, EM_CANPASTE is 0 and a
    // paste changes nothing.
    EXPECT_EQ(Text(), L"x\r\ny");
    EmptyTheClipboard();
    EXPECT_EQ(Send(EM_CANPASTE), 0);
    Send(WM_PASTE);
    EXPECT_EQ(Text(), L"x\r\ny");
}

TEST_F(RichInkClipboard, InkAndTextCutAndPasteBackWhole) {
    Load(Note);
    Send(RIM_SELECTALL_TEXT);
    Send(RIM_SELECTALL_INK);
    // Cutting text and ink together puts the text on the clipboard as plain text; the paste
    // restores the strokes too, so the ink travels in a second format alongside the text.
    Send(WM_CUT);
    EXPECT_EQ(Content(), InkContent{});
    EXPECT_EQ(ClipboardText(), L"Plan\r\nbuy milk");
    EXPECT_NE(Send(EM_CANPASTE), 0);
    Send(WM_PASTE);
    EXPECT_EQ(Content(), Note);
}

TEST_F(RichInkClipboard, CopyWithNothingSelectedCopiesTheWholeNoteAndKeepsTheCaret) {
    Load(Note);
    Send(EM_SETSEL, 3, 3);
    // What the program's "Copy" does when the selection query says nothing is selected.
    ASSERT_EQ(Send(RIM_HASSELECTION), 0);
    // The caret is saved, everything is selected and copied, and then the caret is put back, which
    // must leave no selection.
    DWORD start = 0, end = 0;
    Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    Send(EM_SETSEL, 0, -1);
    Send(WM_COPY);
    Send(EM_SETSEL, start, end);
    EXPECT_EQ(Send(RIM_HASSELECTION), 0);
    Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 3u);

    // After erasing, the paste restores the whole note, which shows that the copy took everything,
    // not just the caret's empty range.
    Send(RIM_ERASEALL);
    Send(WM_PASTE);
    EXPECT_EQ(Content(), Note);
}

// The private format is read with the same care as a file: a bad block is ignored and the
// plain text (when there is any) is taken instead.
TEST_F(RichInkClipboard, DamagedInkOnTheClipboardIsRefused) {
    const UINT format = RegisterClipboardFormatW(RichInkClipboardFormatName);
    const std::vector<std::uint8_t> stream = EncodeInkContent(Note);
    struct Block {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // A block is a 4-byte length in host byte order followed by the body.
    auto withLength = [&](std::uint32_t length, std::vector<std::uint8_t> body) {
        std::vector<std::uint8_t> block(4);
        std::memcpy(block.data(), &length, 4);
        block.insert(block.end(), body.begin(), body.end());
        return block;
    };
    std::vector<std::uint8_t> flipped = stream;
    flipped[flipped.size() / 2] ^= 0x40;
    // The cases are: 2 bytes, too few for the length; a length of 0x7FFFFFF0 over a short body; a
    // correct length over a body with one byte's 0x40 bit flipped; and a length matching a body
    // cut 3 bytes short.
    const Block blocks[] = {
        {"too short", {1, 2}},
        {"length beyond the block", withLength(0x7FFFFFF0, stream)},
        {"corrupted", withLength(std::uint32_t(flipped.size()), flipped)},
        {"truncated",
         withLength(std::uint32_t(stream.size() - 3), {stream.begin(), stream.end() - 3})},
    };
    // PutOnClipboard empties the clipboard first, so only the damaged private block is there; the
    // pane must keep "keep" and stay unmodified.
    for (const Block& b : blocks) {
        Load({u"keep", {}});
        PutOnClipboard(format, b.bytes.data(), b.bytes.size());
        Send(WM_PASTE);
        EXPECT_EQ(Content(), (InkContent{u"keep", {}})) << b.name;
        EXPECT_EQ(Send(EM_GETMODIFY), 0) << b.name;
    }
}

// Writes count bytes to the file handle carried in cookie and reports the amount in done; returns
// 0 on success, or the Win32 error that stops the stream.
std::uint32_t RICH_INK_CALLBACK WriteFileChunk(std::uintptr_t cookie, std::uint8_t* buffer,
                                               std::int32_t count, std::int32_t* done) {
    DWORD written = 0;
    if (!WriteFile(reinterpret_cast<HANDLE>(cookie), buffer, DWORD(count), &written, nullptr))
        return GetLastError();
    *done = std::int32_t(written);
    return 0;
}

std::uint32_t RICH_INK_CALLBACK ReadFileChunk(std::uintptr_t cookie, std::uint8_t* buffer,
                                              std::int32_t count, std::int32_t* done) {
    // done is zeroed first so a failed read reports nothing read; a successful read of 0 bytes
    // marks the end of the file.
    DWORD read = 0;
    *done = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(cookie), buffer, DWORD(count), &read, nullptr))
        return GetLastError();
    *done = std::int32_t(read);
    return 0;
}

using RichInkStream = RichInkPane;

TEST_F(RichInkStream, NoteGoesToAFileAndComesBack) {
    InkContent big = Note;
    for (int i = 0; i < 300; ++i) { // a stream of many callback chunks
        InkStroke s{{}, std::uint16_t(1 + i % 5), std::uint32_t(i * 4099)};
        for (int k = 0; k < 40; ++k)
            s.points.push_back({i + k * 3, (i * 7 + k * k) % 500});
        big.strokes.push_back(s);
    }
    Load(big);
    wchar_t folder[MAX_PATH], path[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"pwi", 0, path);

    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EDITSTREAM out{reinterpret_cast<std::uintptr_t>(file), 0, WriteFileChunk};
    // The same flags value is passed to EM_STREAMOUT and EM_STREAMIN; the result is the byte count
    // written.
    const LRESULT written = Send(EM_STREAMOUT, 0x10802, reinterpret_cast<LPARAM>(&out));
    CloseHandle(file);
    EXPECT_EQ(out.dwError, 0u);
    EXPECT_GT(written, 4096);

    Send(RIM_ERASEALL);
    file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EDITSTREAM in{reinterpret_cast<std::uintptr_t>(file), 0, ReadFileChunk};
    // Reading back must consume the same byte count. A load leaves the flag clear and no undo
    // history.
    EXPECT_EQ(Send(EM_STREAMIN, 0x10802, reinterpret_cast<LPARAM>(&in)), written);
    CloseHandle(file);
    DeleteFileW(path);
    EXPECT_EQ(in.dwError, 0u);
    EXPECT_EQ(Content(), big);
    EXPECT_EQ(Send(EM_GETMODIFY), 0);
    EXPECT_EQ(Send(EM_CANUNDO), 0);
}

TEST_F(RichInkStream, ChunksOfAnySizeReadTheSame) {
    // Chunk limits of 1, 7 and 4096 bytes must all assemble the same note.
    for (std::int32_t chunk : {1, 7, 4096}) {
        Send(RIM_ERASEALL);
        MemoryStream source{EncodeInkContent(Note)};
        source.chunkLimit = chunk;
        EXPECT_EQ(StreamIn(source), LRESULT(source.bytes.size())) << chunk;
        EXPECT_EQ(Content(), Note) << chunk;
    }
}

// A damaged stream leaves the pane exactly as it was: content, selection, modified flag and
// undo history.
TEST_F(RichInkStream, DamagedStreamsAreRefusedAndChangeNothing) {
    const std::vector<std::uint8_t> good = EncodeInkContent(Note);
    struct Damage {
        const char* name;
        std::function<void(MemoryStream&)> apply;
    };
    const Damage damages[] = {
        {"empty", [](MemoryStream& s) { s.bytes.clear(); }},
        {"truncated", [](MemoryStream& s) { s.bytes.resize(s.bytes.size() - 1); }},
        {"half", [](MemoryStream& s) { s.bytes.resize(s.bytes.size() / 2); }},
        {"flipped byte", [](MemoryStream& s) { s.bytes[s.bytes.size() / 2] ^= 1; }},
        {"trailing byte", [](MemoryStream& s) { s.bytes.push_back(0); }},
        {"foreign",
         [](MemoryStream& s) {
             // A different format's header, which must be refused as not being this stream.
             s.bytes.assign({'{', '\\', 'r', 't', 'f', '1'});
         }},
        {"callback error",
         [](MemoryStream& s) {
             // The callback delivers 10-byte chunks and fails with error 5 after two calls.
             s.chunkLimit = 10;
             s.failAfter = 2;
             s.failWith = 5;
         }},
    };
    for (const Damage& d : damages) {
        // Typing "!" sets the modified flag and adds an undo step, and the range 2..4 is selected;
        // all three must survive a refused stream.
        Load({u"before", {Line(1, 1, 5, 5)}});
        Type(L"!");
        Send(EM_SETSEL, 2, 4);
        const InkContent before = Content();
        MemoryStream source{good};
        d.apply(source);
        EDITSTREAM es{};
        // A refused stream returns 0 bytes and leaves a nonzero error in the EDITSTREAM.
        EXPECT_EQ(StreamIn(source, &es), 0) << d.name;
        EXPECT_NE(es.dwError, 0u) << d.name;
        EXPECT_EQ(Content(), before) << d.name;
        EXPECT_NE(Send(EM_GETMODIFY), 0) << d.name;
        DWORD start = 0, end = 0;
        Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 2u) << d.name;
        EXPECT_EQ(end, 4u) << d.name;
        // Undo removing the typed "!" proves the history was kept.
        Send(RIM_UNDO);
        EXPECT_EQ(Text(), L"before") << d.name;
    }
}

TEST_F(RichInkStream, LoadingWhileWritingDropsTheUnfinishedStroke) {
    // A drag is in progress when the note loads; the load must release capture and drop the
    // stroke, so the later move and button-up add nothing and leave no undo step.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, 30));
    Load(Note);
    EXPECT_EQ(GetCapture(), nullptr);
    Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 60));
    Send(WM_LBUTTONUP, 0, MAKELPARAM(60, 60));
    EXPECT_EQ(Content(), Note);
    EXPECT_EQ(Send(EM_CANUNDO), 0);
}

TEST_F(RichInkStream, WriterErrorStopsTheStreamAndIsReported) {
    Load(Note);
    MemoryStream sink;
    // With failAfter at 0 the very first write fails: the stream stops after one call, returns 0,
    // passes 112 on in dwError, and leaves the content as it was.
    sink.failAfter = 0;
    sink.failWith = 112; // disk full
    EDITSTREAM es{reinterpret_cast<std::uintptr_t>(&sink), 0, WriteMemory};
    EXPECT_EQ(Send(EM_STREAMOUT, 0x10802, reinterpret_cast<LPARAM>(&es)), 0);
    EXPECT_EQ(es.dwError, 112u);
    EXPECT_EQ(sink.calls, 1);
    EXPECT_EQ(Content(), Note);
}

} // namespace
} // namespace richink_test
