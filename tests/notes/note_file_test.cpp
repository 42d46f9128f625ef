#include "notes/note_file_win.h"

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
    int failAfterChunks = -1;
};

LRESULT CALLBACK FakePaneProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* pane = reinterpret_cast<FakePane*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    auto* stream = reinterpret_cast<EDITSTREAM*>(lParam);
    if (msg == EM_STREAMOUT) {
        std::int32_t done = 0;
        for (std::size_t at = 0, chunk = 0; at < pane->content.size(); at += 3, ++chunk) {
            if (static_cast<int>(chunk) == pane->failAfterChunks) {
                stream->dwError = RichInkStreamRefused;
                return 0;
            }
            std::string piece = pane->content.substr(at, 3);
            stream->dwError =
                stream->pfnCallback(stream->dwCookie, reinterpret_cast<std::uint8_t*>(piece.data()),
                                    static_cast<std::int32_t>(piece.size()), &done);
            if (stream->dwError) {
                return 0;
            }
        }
        return static_cast<LRESULT>(pane->content.size());
    }
    if (msg == EM_STREAMIN) {
        pane->received.clear();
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
        do {
            count += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return count;
    }

    FakePane pane;
    HWND window = nullptr;
    std::wstring folder;
};

TEST_F(NoteFile, WritesAndReadsBackTheWholeStream) {
    pane.content = "a note's content, streamed in pieces";
    std::wstring path = folder + L"\\Plans.pwi";
    ASSERT_TRUE(WriteNoteFile(window, path.c_str()));
    EXPECT_EQ(FileText(path), pane.content);
    EXPECT_EQ(FileCount(), 1) << "no temporary file left behind";

    ASSERT_TRUE(ReadNoteFile(window, path.c_str()));
    EXPECT_EQ(pane.received, pane.content);
}

TEST_F(NoteFile, AFailedStreamLeavesTheOldFileIntact) {
    std::wstring path = folder + L"\\Plans.pwi";
    pane.content = "the first version";
    ASSERT_TRUE(WriteNoteFile(window, path.c_str()));

    pane.content = "a second, longer version that fails half-way";
    pane.failAfterChunks = 4;
    EXPECT_FALSE(WriteNoteFile(window, path.c_str()));
    EXPECT_EQ(FileText(path), "the first version");
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(NoteFile, AMissingFolderIsCreated) {
    pane.content = "a short note";
    std::wstring path = folder + L"\\gone\\deeper\\Note1.pwi";
    ASSERT_TRUE(WriteNoteFile(window, path.c_str()));
    EXPECT_EQ(FileText(path), "a short note");
}

TEST_F(NoteFile, AReadOnlyNoteIsNotReplacedAndSaysSo) {
    std::wstring path = folder + L"\\Locked.pwi";
    pane.content = "kept";
    ASSERT_TRUE(WriteNoteFile(window, path.c_str()));
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    pane.content = "replacement";
    EXPECT_FALSE(WriteNoteFile(window, path.c_str()));
    EXPECT_EQ(FileText(path), "kept");
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(NoteFile, AFolderPathThatIsAFileFails) {
    std::wstring blocker = folder + L"\\file";
    pane.content = "a short note";
    ASSERT_TRUE(WriteNoteFile(window, (blocker).c_str()));
    EXPECT_FALSE(WriteNoteFile(window, (blocker + L"\\Note1.pwi").c_str()));
}

TEST_F(NoteFile, ReadingAMissingFileChangesNothing) {
    pane.received = "untouched";
    EXPECT_FALSE(ReadNoteFile(window, (folder + L"\\none.pwi").c_str()));
    EXPECT_EQ(pane.received, "untouched");
}

TEST_F(NoteFile, ListingMarksFoldersAndSeesEveryEntry) {
    CreateDirectoryW((folder + L"\\Sub").c_str(), nullptr);
    pane.content = "a short note";
    WriteNoteFile(window, (folder + L"\\a.PWI").c_str());
    bool sawFile = false, sawFolder = false;
    std::u16string root(folder.begin(), folder.end());
    ListNoteFolder(root, [&](const FolderEntry& entry) {
        sawFile |= entry.name == u"a.PWI" && !entry.isFolder;
        sawFolder |= entry.name == u"Sub" && entry.isFolder && !entry.isLink;
    });
    EXPECT_TRUE(sawFile);
    EXPECT_TRUE(sawFolder);
    int missing = 0;
    ListNoteFolder(root + u"\\missing", [&](const FolderEntry&) { ++missing; });
    EXPECT_EQ(missing, 0);
}

} // namespace
