// The installer dialog run for real, driven from a timer of the test's own thread: each
// tick looks at what is on the screen and takes the next step, as a user would. A test
// double of the application manager, registered under its App Paths key, records the
// command line it is started with. This program itself lives in a folder with spaces,
// so the Tallypad.ini path it hands over has them too.
#include "installer/install_command.h"
#include "installer/installer_app_win.h"
#include "installer/installer_dialog_win.h"
#include "installer/line_breaks.h"
#include "installer/resource_ids.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Full path of the running test program as GetModuleFileNameW gives it; the other paths in these
// tests are built from it.
fs::path ThisProgram() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

// Built by the test's CMakeLists into "App Manager" next to this program's folder.
fs::path DoublePath() {
    return ThisProgram().parent_path().parent_path() / "App Manager" / "CEAppMgr.exe";
}
// The double writes its record next to itself, so this is the double's folder plus the record's
// file name.
fs::path RecordPath() {
    return DoublePath().parent_path() / "CEAppMgr-record.txt";
}

// Gives an empty list when no record exists, since the stream then fails at its first read.
std::vector<std::string> RecordLines() {
    std::ifstream in(RecordPath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The system's message text for an error code, with the default language; the failure cases
// compare the dialog's message box against it.
std::string SystemText(DWORD code) {
    char text[512] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code,
                   MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text, nullptr);
    return text;
}

// The App Paths entry of the application manager, as the test wants it; whatever was
// there before comes back at the end.
class AppPathsEntry {
public:
    // Notes whether the key existed and whether it had a default value, and keeps that value for
    // the destructor to put back.
    AppPathsEntry() {
        HKEY key;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, AppManagerKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
            char value[4096] = {};
            // One byte short of the buffer, so the value read always ends in a NUL from the zeroed
            // buffer.
            DWORD size = sizeof value - 1;
            existed = true;
            hadValue = RegQueryValueExA(key, nullptr, nullptr, nullptr,
                                        reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS;
            previous = value;
            RegCloseKey(key);
        }
    }
    // Deletes the key the test used; a key that was there before is made again, with its default
    // value only if it had one, and a key that was absent stays absent.
    ~AppPathsEntry() {
        Remove();
        if (existed) {
            Set(previous, hadValue);
        }
    }
    // Creates the key if needed. With withValue false it stays without a default value, which is
    // what the key-without-a-value case needs. The size passed counts the ending NUL. A failed
    // ASSERT returns from Set at once.
    void Set(const std::string& value, bool withValue = true) {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, AppManagerKey, 0, nullptr, 0, KEY_WRITE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        if (withValue) {
            RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>(value.size() + 1));
        }
        RegCloseKey(key);
    }
    // Deletes the whole key, so the manager cannot be found through App Paths at all.
    void Remove() { RegDeleteKeyA(HKEY_LOCAL_MACHINE, AppManagerKey); }

private:
    bool existed = false;
    bool hadValue = false;
    std::string previous;
};

// Calls `step` every 50 ms on this thread while modal loops run. Gives up after 20 s:
// closes whatever is open, so that a stuck test fails instead of hanging.
class Autopilot {
public:
    // Only one Autopilot may exist at a time: the timer callback reaches it through the static
    // current.
    Autopilot(InstallerDialog& dialog, std::function<void()> step)
        : dialog(dialog), step(std::move(step)) {
        current = this;
        // A thread timer with no window: its WM_TIMER is dispatched by whatever message loop runs
        // on this thread, DoModal's or a message box's, so Tick keeps coming while they are open.
        timer = SetTimer(nullptr, 0, 50, Tick);
    }
    ~Autopilot() {
        KillTimer(nullptr, timer);
        current = nullptr;
    }

private:
    // Ignores a tick that arrives after the Autopilot is gone.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (current == nullptr) {
            return;
        }
        // 400 ticks of 50 ms make the 20 s limit. An open message box is dismissed first, then the
        // dialog is ended with -1, a result no test expects, so the result check fails as well.
        if (++current->ticks > 400) {
            ADD_FAILURE() << "the dialog did not end";
            if (HWND box = MessageBoxWindow(current->dialog.Handle())) {
                PostMessageW(box, WM_COMMAND, IDOK, 0);
            }
            EndDialog(current->dialog.Handle(), -1);
            return;
        }
        current->step();
    }

    static inline Autopilot* current = nullptr;
    InstallerDialog& dialog;
    std::function<void()> step;
    UINT_PTR timer = 0;
    int ticks = 0;

public:
    // A visible message box of this thread, other than the dialog itself.
    static HWND MessageBoxWindow(HWND dialog) {
        struct Search {
            HWND dialog;
            HWND found;
        } search{dialog, nullptr};
        // The lambda captures nothing, so it converts to the plain callback EnumThreadWindows
        // takes; the search state travels in the LPARAM.
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM data) {
                auto* s = reinterpret_cast<Search*>(data);
                wchar_t name[16] = {};
                GetClassNameW(window, name, 16);
                // #32770 is the class Windows gives dialog boxes, message boxes among them;
                // returning FALSE stops the enumeration at the first match.
                if (window != s->dialog && IsWindowVisible(window) &&
                    std::wstring(name) == L"#32770") {
                    s->found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
};

// Visible and enabled: a dialog hidden or disabled behind a modal box does not count, so steps
// wait until a user could act on it.
bool Showing(HWND dialog) {
    return dialog != nullptr && IsWindowVisible(dialog) && IsWindowEnabled(dialog);
}

// Posted, not sent, so the click runs in the modal loop after Tick returns rather than inside the
// timer callback.
void Click(HWND dialog, int button) {
    PostMessageW(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
}

// Posted to the focused control, or to the Install button when nothing has focus, so the dialog's
// own loop handles it as a key press.
void PressKey(HWND dialog, UINT key) {
    HWND focus = GetFocus();
    PostMessageW(focus != nullptr ? focus : GetDlgItem(dialog, IDOK), WM_KEYDOWN, key, 0);
}

class InstallerDialogTest : public testing::Test {
protected:
    // A record left by an earlier run would satisfy the checks falsely, so it goes first; without
    // the built double no test here can work.
    void SetUp() override {
        fs::remove(RecordPath());
        ASSERT_TRUE(fs::exists(DoublePath())) << DoublePath();
    }
    void TearDown() override { fs::remove(RecordPath()); }

    // Runs the dialog the way the program does, with `step` driving it.
    INT_PTR Run(const std::function<void(HWND)>& step) {
        // app.mainWindow points at the dialog only while DoModal runs and is cleared before the
        // Autopilot is destroyed.
        InstallerDialog dialog;
        app.mainWindow = &dialog;
        // The step takes the handle anew on every tick; Showing guards against the null handle
        // seen before the window exists.
        Autopilot pilot(dialog, [&] { step(dialog.Handle()); });
        const INT_PTR result = dialog.DoModal();
        app.mainWindow = nullptr;
        return result;
    }

    // The manager's path and the Tallypad.ini beside this program, each in double quotes,
    // separated by one space.
    std::string ExpectedCommandLine() const {
        return "\"" + DoublePath().string() + "\" \"" +
               (ThisProgram().parent_path() / "Tallypad.ini").string() + "\"";
    }

    // Both fields are made afresh for each test: appPaths saves the registry entry first, and its
    // destructor puts it back after the test.
    InstallerApp app;
    AppPathsEntry appPaths;
};

TEST_F(InstallerDialogTest, InstallStartsTheApplicationManagerWaitsAndEnds) {
    struct Case {
        const char* how;
        bool quotedInRegistry;
        std::function<void(HWND)> press;
    };
    const Case cases[] = {
        {"Install button, plain path", false, [](HWND d) { Click(d, IDOK); }},
        {"Enter, quoted path", true, [](HWND d) { PressKey(d, VK_RETURN); }},
    };
    // This program's folder must contain a space, or the check that the ini path is quoted would
    // prove nothing.
    ASSERT_NE(ThisProgram().parent_path().string().find(' '), std::string::npos);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        fs::remove(RecordPath());
        const std::string manager = DoublePath().string();
        // A plain and an already quoted registry value must give the same command line, with the
        // manager quoted exactly once.
        appPaths.Set(c.quotedInRegistry ? "\"" + manager + "\"" : manager);
        // Press only on the first tick that finds the dialog ready; later ticks do nothing while
        // the dialog waits.
        bool pressed = false;
        const INT_PTR result = Run([&](HWND dialog) {
            if (!pressed && Showing(dialog)) {
                pressed = true;
                c.press(dialog);
            }
        });
        EXPECT_EQ(result, IDOK);
        // Both lines are there at once: the dialog ended only after the manager did.
        const std::vector<std::string> record = RecordLines();
        // The double writes finished 700 ms after its command line, so a dialog that returned
        // early would leave one line here.
        ASSERT_EQ(record.size(), 2u);
        EXPECT_EQ(record[0], ExpectedCommandLine());
        EXPECT_EQ(record[1], "finished");
    }
}

TEST_F(InstallerDialogTest, FailureExplainsWhyAndBringsTheDialogBack) {
    struct Case {
        const char* what;
        std::function<void(AppPathsEntry&)> arrange;
        std::function<void(const std::string&)> check;
    };
    // The fixed start of every failure message; for the registry and start failures the system's
    // text follows it.
    const std::string fixed = CantRunAppManagerText;
    const Case cases[] = {
        {"key absent", [](AppPathsEntry& e) { e.Remove(); },
         [&](const std::string& text) {
             // A missing key is reported as the system's file-not-found text right after the fixed
             // part.
             EXPECT_EQ(text, fixed + SystemText(ERROR_FILE_NOT_FOUND));
             EXPECT_GT(text.size(), fixed.size()) << "the system's text is missing";
         }},
        {"key without a value", [](AppPathsEntry& e) { e.Set("", false); },
         [&](const std::string& text) {
             EXPECT_EQ(text, fixed + SystemText(ERROR_FILE_NOT_FOUND));
         }},
        {"program missing", [](AppPathsEntry& e) { e.Set("C:\\No Such Folder\\CEAppMgr.exe"); },
         [&](const std::string& text) {
             // Only the fixed part is compared, since the exact system reason for a missing
             // program is not pinned down here.
             EXPECT_EQ(text.substr(0, fixed.size()), fixed);
             EXPECT_GT(text.size(), fixed.size()) << "the system's text is missing";
         }},
        {"command line too long",
         [](AppPathsEntry& e) { e.Set("C:\\" + std::string(570, 'x') + "\\CEAppMgr.exe"); },
         [&](const std::string& text) {
             // The manager path is 3 + 570 + 13 = 586 characters, 588 quoted; with the space and
             // at least 14 for the quoted Tallypad.ini the line is over 599.
             EXPECT_NE(text.find("too long"), std::string::npos) << text;
             EXPECT_NE(text.find("at most 599"), std::string::npos) << text;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(appPaths);
        // Stage 0 waits for the dialog and presses Install, 1 waits for the message box, reads it
        // and closes it, 2 waits for the dialog to return and cancels, 3 does nothing more.
        int stage = 0;
        std::string boxText, boxCaption;
        bool hiddenBehindBox = false, cameBack = false;
        const INT_PTR result = Run([&](HWND dialog) {
            if (stage == 0 && Showing(dialog)) {
                stage = 1;
                Click(dialog, IDOK);
            } else if (stage == 1) {
                if (HWND box = Autopilot::MessageBoxWindow(dialog)) {
                    stage = 2;
                    char text[2048] = {};
                    // The message is read from the box's item 0xFFFF, the caption from its window
                    // title.
                    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
                    boxText = text;
                    GetWindowTextA(box, text, sizeof text);
                    boxCaption = text;
                    // Checked while the box is still up: the dialog must be hidden behind it.
                    hiddenBehindBox = !IsWindowVisible(dialog);
                    PostMessageW(box, WM_COMMAND, IDOK, 0);
                }
            } else if (stage == 2 && Autopilot::MessageBoxWindow(dialog) == nullptr &&
                       Showing(dialog)) {
                stage = 3;
                cameBack = true;
                Click(dialog, IDCANCEL);
            }
        });
        // Cancel is the only way the step ends the dialog, so IDCANCEL also shows the dialog
        // stayed usable after the failure.
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(hiddenBehindBox);
        EXPECT_TRUE(cameBack);
        // The box is titled with the program's file name without its extension.
        EXPECT_EQ(boxCaption, ThisProgram().stem().string());
        c.check(boxText);
        // No record means the double never ran.
        EXPECT_FALSE(fs::exists(RecordPath())) << "the application manager was started";
    }
}

TEST_F(InstallerDialogTest, CancelEscapeAndCloseEndAtOnceWithoutInstalling) {
    struct Case {
        const char* how;
        std::function<void(HWND)> press;
    };
    const Case cases[] = {
        {"Cancel button", [](HWND d) { Click(d, IDCANCEL); }},
        {"Escape", [](HWND d) { PressKey(d, VK_ESCAPE); }},
        {"system menu Close", [](HWND d) { PostMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    // A working manager entry, so only the way of closing decides whether anything is started.
    appPaths.Set(DoublePath().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        bool pressed = false;
        const INT_PTR result = Run([&](HWND dialog) {
            if (!pressed && Showing(dialog)) {
                pressed = true;
                c.press(dialog);
            }
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_FALSE(fs::exists(RecordPath())) << "the application manager was started";
    }
}

TEST_F(InstallerDialogTest, ShowsTheDescriptionWithLineBreaksAndTheIcon) {
    std::string shown;
    bool readOnly = false;
    HICON big = nullptr, dragged = nullptr, expectedIcon = nullptr;
    InstallerDialog dialog;
    // The icon the dialog holds, read before it runs, to compare with what the window answers to
    // WM_GETICON and WM_QUERYDRAGICON.
    expectedIcon = dialog.appIcon;
    Autopilot pilot(dialog, [&] {
        HWND window = dialog.Handle();
        // Reads once, on the first tick the dialog is ready, then cancels.
        if (!Showing(window) || !shown.empty()) {
            return;
        }
        HWND box = GetDlgItem(window, IDC_DESCRIPTION);
        // Sized from the length plus one for the NUL that GetWindowTextA writes.
        std::vector<char> text(GetWindowTextLengthA(box) + 1);
        GetWindowTextA(box, text.data(), static_cast<int>(text.size()));
        shown = text.data();
        readOnly = (GetWindowLongW(box, GWL_STYLE) & ES_READONLY) != 0;
        big = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
        dragged = reinterpret_cast<HICON>(SendMessageW(window, WM_QUERYDRAGICON, 0, 0));
        Click(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    AnsiString description;
    ASSERT_TRUE(description.LoadText(IDS_DESCRIPTION));
    // The box shows the string resource with each LF turned into CR LF, followed by eight blanks.
    EXPECT_EQ(shown, std::string(ExpandLineBreaks(description).view()) + "        ");
    // At least one line break must be there, so the expansion is actually exercised.
    EXPECT_NE(shown.find("\r\n"), std::string::npos);
    EXPECT_TRUE(readOnly);
    EXPECT_NE(expectedIcon, nullptr);
    EXPECT_EQ(big, expectedIcon);
    EXPECT_EQ(dragged, expectedIcon);
}

} // namespace
