/*
 * Drives the note file layer against a real folder in the temp directory, which SetUp creates per
 * process and TearDown removes. A hidden popup window stands in for the ink pane: it answers
 * EM_STREAMOUT and EM_STREAMIN through the EDITSTREAM callback, so StreamPaneOut and StreamPaneIn
 * run without the real control. SystemNoteFiles then writes, reads, stats, recycles and removes
 * files there, and ListNoteFolder lists them. Results come back as Windows error codes, with 0 for
 * success, and writes are checked to leave no temporary file beside the note.
 */
#include "notes/note_file_win.h"

#include "compat/wide_text_win.h"
#include "notes/system_note_files_win.h"

#include "ink/rich_ink.h"
#include "tests/notes/remove_tree_win.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A stand-in pane that streams a fixed text out in small chunks and takes what is
// streamed in; it can be told to fail half-way through a stream-out.
struct FakePane {
    std::string content;
    std::string received;
    // At -1 no chunk index matches and the stream runs to the end; at N, chunk N fails before its
    // callback, after N chunks of 3 bytes have gone out.
    int failAfterChunks = -1;
};

LRESULT CALLBACK FakePaneProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The pointer is stored only after CreateWindowExW returns; messages sent during creation
    // reach DefWindowProcW without touching it.
    auto* pane = reinterpret_cast<FakePane*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    auto* stream = reinterpret_cast<EDITSTREAM*>(lParam);
    if (msg == EM_STREAMOUT) {
        std::int32_t done = 0;
        // Hands out content 3 bytes at a time: 36 characters go out as 12 chunks, and with
        // failAfterChunks 4 the stream stops at index 4 after 12 bytes.
        for (std::size_t at = 0, chunk = 0; at < pane->content.size(); at += 3, ++chunk) {
            if (static_cast<int>(chunk) == pane->failAfterChunks) {
                stream->dwError = RichInkStreamRefused;
                return 0;
            }
            // substr clamps the last piece, so a length that is not a multiple of 3 ends with a
            // shorter chunk.
            std::string piece = pane->content.substr(at, 3);
            stream->dwError =
                stream->pfnCallback(stream->dwCookie, reinterpret_cast<std::uint8_t*>(piece.data()),
                                    static_cast<std::int32_t>(piece.size()), &done);
            // A nonzero callback result is kept in dwError and ends the stream, which
            // StreamPaneOut then reports.
            if (stream->dwError) {
                return 0;
            }
        }
        return static_cast<LRESULT>(pane->content.size());
    }
    if (msg == EM_STREAMIN) {
        pane->received.clear();
        // The 5-byte buffer makes the reader's callback run many times, so StreamPaneIn must hand
        // out its bytes across calls; a 0 result with no bytes ends the loop.
        std::uint8_t buffer[5];
        std::int32_t done = 0;
        while (stream->pfnCallback(stream->dwCookie, buffer, sizeof buffer, &done) == 0 &&
               done > 0) {
            pane->received.append(reinterpret_cast<char*>(buffer), done);
        }
        return static_cast<LRESULT>(pane->received.size());
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class NoteFile : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW wc{};
        wc.lpfnWndProc = FakePaneProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"FakeNotePane";
        // Registering again in a later test fails because the class exists, but CreateWindowExW
        // still finds it with the same window procedure.
        RegisterClassW(&wc);
        window = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 wc.hInstance, nullptr);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&pane));
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        folder =
            std::wstring(temp) + L"flipsum note files " + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(folder.c_str(), nullptr);
    }
    void TearDown() override {
        DestroyWindow(window);
        RemoveTree(folder);
    }
    std::string FileText(const std::wstring& path) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return "<missing>";
        }
        char buffer[4096];
        DWORD read = 0;
        ReadFile(file, buffer, sizeof buffer, &read, nullptr);
        CloseHandle(file);
        return std::string(buffer, read);
    }
    int FileCount() {
        int count = 0;
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
        // The "." and ".." entries are directories and are not counted, so a folder holding one
        // note counts 1.
        do {
            count += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return count;
    }

    FakePane pane;
    SystemNoteFiles files;
    HWND window = nullptr;
    std::wstring folder;
};

NoteBytes Bytes(const std::string& text) {
    return NoteBytes(text.begin(), text.end());
}

TEST_F(NoteFile, ThePaneStreamsIntoBytesThatAreWrittenAndReadBackWhole) {
    pane.content = "a note's content, streamed in pieces";
    const std::u16string path = U16(folder + L"\\Plans.pwi");
    NoteBytes out;
    ASSERT_EQ(StreamPaneOut(window, out), 0u);
    ASSERT_EQ(files.Write(path, out, true), 0u);
    EXPECT_EQ(FileText(Wide(path)), pane.content);
    // Write may use a temporary file, but only the note itself may remain.
    EXPECT_EQ(FileCount(), 1) << "no temporary file left behind";

    NoteBytes in;
    ASSERT_EQ(files.Read(path, in), 0u);
    ASSERT_EQ(StreamPaneIn(window, in), 0u);
    EXPECT_EQ(pane.received, pane.content);
}

TEST_F(NoteFile, AStreamThatFailsHalfWaySaysSo) {
    pane.content = "a longer version that fails half-way";
    // Stops partway through the 36-character text, so the refusal must come back instead of a
    // short result.
    pane.failAfterChunks = 4;
    NoteBytes out;
    EXPECT_EQ(StreamPaneOut(window, out), RichInkStreamRefused);
}

TEST_F(NoteFile, WritesCreateAMissingFolderAndNeverReplaceAReadOnlyNote) {
    const std::u16string deep = U16(folder + L"\\gone\\deeper\\Note1.pwi");
    ASSERT_EQ(files.Write(deep, Bytes("a short note"), true), 0u);
    EXPECT_EQ(FileText(Wide(deep)), "a short note");

    const std::u16string locked = U16(folder + L"\\Locked.pwi");
    ASSERT_EQ(files.Write(locked, Bytes("kept"), true), 0u);
    SetFileAttributesW(Wide(locked), FILE_ATTRIBUTE_READONLY);
    // A read-only note stays as it was: the write fails with ERROR_ACCESS_DENIED and "kept"
    // remains.
    const FileError error = files.Write(locked, Bytes("replacement"), true);
    EXPECT_EQ(error, FileError(ERROR_ACCESS_DENIED));
    EXPECT_EQ(files.ErrorText(error).find(u"code"), std::u16string::npos) << "said in words";
    EXPECT_EQ(FileText(Wide(locked)), "kept");
    EXPECT_EQ(files.Remove(locked), FileError(ERROR_ACCESS_DENIED));

    const std::u16string taken = U16(folder + L"\\Taken.pwi");
    // With the last argument false, Write will not replace an existing file, so "second" fails and
    // "first" stays; the count of 2 is Locked.pwi and Taken.pwi, since "gone" is a folder.
    ASSERT_EQ(files.Write(taken, Bytes("first"), false), 0u);
    EXPECT_NE(files.Write(taken, Bytes("second"), false), 0u);
    EXPECT_EQ(FileText(Wide(taken)), "first");
    EXPECT_EQ(FileCount(), 2) << "no temporary file left behind";
}

TEST_F(NoteFile, AFolderPathThatIsAFileFails) {
    const std::u16string blocker = U16(folder + L"\\file");
    ASSERT_EQ(files.Write(blocker, Bytes("a short note"), true), 0u);
    // A path that runs through a file as if it were a folder cannot be written.
    EXPECT_NE(files.Write(blocker + u"\\Note1.pwi", Bytes("x"), true), 0u);
}

TEST_F(NoteFile, StatSeesSizeAndTimeAndReadingAMissingFileFails) {
    const std::u16string path = U16(folder + L"\\Stamped.pwi");
    EXPECT_FALSE(files.Stat(path).exists);
    NoteBytes read;
    EXPECT_EQ(files.Read(path, read), FileError(ERROR_FILE_NOT_FOUND));
    ASSERT_EQ(files.Write(path, Bytes("12345"), true), 0u);
    const FileStat first = files.Stat(path);
    EXPECT_TRUE(first.exists);
    EXPECT_FALSE(first.isFolder);
    EXPECT_EQ(first.size, 5u);
    EXPECT_TRUE(files.Stat(U16(folder)).isFolder);
    // The pause lets the second write get a modification time that differs from the first.
    Sleep(20);
    ASSERT_EQ(files.Write(path, Bytes("54321"), true), 0u);
    EXPECT_NE(files.Stat(path).modified, first.modified);
}

// Recycled, the file is gone from its folder; where the system has no Recycle Bin (as under
// Wine) it is left in place for the user to decide, never deleted for good unasked.
TEST_F(NoteFile, RecyclingTakesTheFileAwayOrLeavesItWhereThereIsNoBin) {
    const std::u16string path = U16(folder + L"\\Old.pwi");
    ASSERT_EQ(files.Write(path, Bytes("old"), true), 0u);
    FileError error = 0;
    const RecycleResult result = files.Recycle(path, error);
    EXPECT_NE(result, RecycleResult::Failed);
    EXPECT_EQ(error, 0u);
    // Either outcome is allowed: recycled, the file is gone; with no Recycle Bin, it stays.
    EXPECT_EQ(files.Stat(path).exists, result == RecycleResult::NoRecycleBin);

    const std::u16string locked = U16(folder + L"\\Locked.pwi");
    ASSERT_EQ(files.Write(locked, Bytes("kept"), true), 0u);
    SetFileAttributesW(Wide(locked), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(files.Recycle(locked, error), RecycleResult::Failed);
    EXPECT_EQ(error, FileError(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(files.Stat(locked).exists);
    // Read-only is cleared again so that TearDown can remove the folder.
    SetFileAttributesW(Wide(locked), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(NoteFile, ListingMarksFoldersAndSeesEveryEntry) {
    CreateDirectoryW((folder + L"\\Sub").c_str(), nullptr);
    files.Write(U16(folder + L"\\a.PWI"), Bytes("a short note"), true);
    bool sawFile = false, sawFolder = false;
    std::u16string root(folder.begin(), folder.end());
    ListNoteFolder(root, [&](const FolderEntry& entry) {
        sawFile |= entry.name == u"a.PWI" && !entry.isFolder;
        sawFolder |= entry.name == u"Sub" && entry.isFolder && !entry.isLink;
    });
    EXPECT_TRUE(sawFile);
    EXPECT_TRUE(sawFolder);
    int missing = 0;
    // A folder that does not exist yields no entries rather than a call.
    ListNoteFolder(root + u"\\missing", [&](const FolderEntry&) { ++missing; });
    EXPECT_EQ(missing, 0);
}

} // namespace
