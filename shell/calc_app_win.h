#pragma once
// The application object: it owns every window, picture, device context and button of the
// program, the calculator state and the settings, from start-up to shutdown.
#include "calc/clipboard_win.h"
#include "notes/note_pad_win.h"
#include "notes/system_note_files_win.h"
#include "resources/resource.h"
#include "shell/app_core.h"
#include "shell/back_buffers_win.h"
#include "shell/block_window_win.h"
#include "shell/hot_key_win.h"
#include "shell/settings_store_win.h"
#include "shell/window_dpi_win.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class AccessibleWindow;

// Sent by a second copy of the program to the running main window, which unfolds.
constexpr UINT WM_CALC_RESTORE = WM_USER + 1;
// Posted to the main window when the program becomes active: the notes look at their file.
constexpr UINT WM_NOTES_LOOK_AGAIN = WM_USER + 2;
// Posted by a screen reader's press of a button that may open a menu, a dialog or the note
// list (wParam: the button's index), so that these never run inside the reader's call.
constexpr UINT WM_PRESS_BUTTON = WM_USER + 3;
constexpr wchar_t MainWindowClass[] = L"QuorvaneCalc";

// The main window's own timer; the notes keep theirs on it too (AutosaveTimer, RecoveryTimer).
constexpr UINT_PTR HandOffTimer = 5;
constexpr UINT HandOffDelay = 250;
// A key pressed on the keyboard or by a screen reader shows pressed this long.
constexpr UINT_PTR BriefPressTimer = 6;
constexpr UINT BriefPressDelay = 100;

// The program's front end: the windows, pictures, menus and note pane through which the
// application core it holds meets the user. It carries out what the core asks of the
// window system, and draws.
class CalcApp final : public ButtonHost,
                      private WindowView,
                      private PictureView,
                      private PlatformView,
                      private NoteView,
                      private NoteHost {
public:
    CalcApp();
    ~CalcApp();
    CalcApp(const CalcApp&) = delete;
    CalcApp& operator=(const CalcApp&) = delete;

    // Brings up the windows and pictures; null when another copy runs or the main window
    // could not be made, and the message loop is then skipped.
    HWND Init();

    // Drawing.
    void PaintRect(DeviceContext hdc, int left, int top, int right, int bottom) override;
    void RedrawButton(int index) override;
    void PaintFrame(Mode mode);
    void DrawDisplay();
    // Paints what the pictures gained since the last call, in one update of the screen.
    void ShowChanges() override;
    // The device context holding button picture `picture` (normal or pressed of a group).
    HDC PictureDC(int picture) const { return pictureDCs[picture]; }
    // Brings the window's title up to date with the mode and the open note.
    void ShowTitle();

    // The window came to a screen of `dpi` dots per inch: everything is drawn and placed at
    // that screen's scale, the window at `suggested` as the system asks.
    void ChangeScreenScale(UINT dpi, const RECT& suggested);
    // Screen pixels per pixel of the window's art: 1, 2, 3...
    int Scale() const { return scale; }

    // The keyboard and screen readers.
    // The hot key: gives the window the keyboard, unfolded and on the screen, or gives the
    // keyboard back to the window that had it.
    void ToggleKeyboard();
    // The window is activated: by the hot key, Alt+Tab or a click on the display it keeps
    // the keyboard; otherwise it hands the foreground on, as a tap does not take it.
    void Activated(WORD state);
    // MA_ACTIVATE for a click on the calculator's display, MA_NOACTIVATE for any other.
    LRESULT MouseActivation();
    // The main window got the keyboard focus; in the note window it goes to the pane.
    void FocusGained();
    // A typed character or a key without one; false when the calculator has no such key.
    bool Typed(wchar_t character);
    bool KeyDown(WPARAM virtualKey);
    // Presses a button as a tap does: shown pressed for a moment, its command sent.
    void PressBriefly(int index);
    void EndBriefPress();
    // A screen reader's default action on a button (its index), or on the folded window (-1).
    void PressForScreenReader(int index);
    // The answer to WM_GETOBJECT.
    LRESULT AccessibleObject(WPARAM flags, LPARAM objectId);
    // Tells screen readers that the display shows another text.
    void AnnounceDisplay();

    // Popup menus: built once by Init, opened by the menu buttons.
    void BuildMenus();
    void OpenAppMenu();
    void OpenEditMenu();
    void OpenToolsMenu();

    // Module.
    HINSTANCE hInstance = nullptr;

    // Block window.
    HWND blockHwnd = nullptr;
    BlockWindow blockWindow;

    // The buttons' pictures (normal and pressed picture of each group).
    std::array<HBITMAP, PictureCount> pictures{};
    std::array<HGDIOBJ, PictureCount> prevPictures{};
    std::array<HDC, PictureCount> pictureDCs{};

    // Small pictures; foldedIcon is owned by the folded picture's slot once that is made.
    HBITMAP foldedIcon = nullptr;
    HBITMAP gripPicture = nullptr;
    HBITMAP memoryMark = nullptr;
    std::int32_t memoryMarkWidth = 0;
    std::int32_t memoryMarkHeight = 0;

    // The display's font at the art's size, which measures whether a number fits and draws it
    // at scale 1; and the same font at the screen's scale, which draws it on a larger screen.
    HFONT displayFont = nullptr;
    HFONT scaledDisplayFont = nullptr;

    // Declared before `notes`, so that the pick list is freed before the pictures.
    BackBuffers backBuffers;

    // Popup menus; the options menu is an item of the Tools menu and goes with it.
    HMENU toolsMenu = nullptr;
    HMENU editMenu = nullptr;
    HMENU appMenu = nullptr;
    HMENU optionsMenu = nullptr;

    // The note pane and the note list; the files of notes on disk.
    NotePad notes{*this};
    SystemNoteFiles noteFiles;

    // The program's state and rules, which the windows above show.
    AppCore core;

    // The keyboard: the hot key, whether the window was given the keyboard on purpose, the
    // window it came from, and the button a key shows pressed.
    HotKey hotKey;
    bool keyboardWanted = false;
    HWND keyboardGivenBy = nullptr;
    int briefPress = -1;
    // What screen readers reach; made at their first question, released by the destructor.
    AccessibleWindow* accessible = nullptr;
    std::u16string announcedDisplay;

    // The clock and the work area, replaceable so that timing and screen rules can be
    // exercised without waiting and on any screen.
    DWORD (*tickCount)() = GetTickCount;
    WorkArea (*workArea)() = SystemWorkArea;
    // The screen resolution a window is drawn for, replaceable so that every screen scale can
    // be exercised on one screen. Read when the main window is made.
    UINT (*windowDpi)(HWND) = WindowDpi;

private:
    // WindowView
    void PlaceWindow(int left, int top, int width, int height) override;
    void MoveWindowTo(int left, int top) override;
    void ResizeWindow(int width, int height) override;
    ScreenRect WindowRect() override;
    ScreenPoint ToScreen(int x, int y) override;
    int ScreenScale() override;
    WorkArea ScreenWorkArea() override;
    void RefreshDesktopBelow() override;
    void CaptureStylus() override;
    std::uint32_t Now() override;

    // PictureView
    void DrawPicture(Mode mode) override;
    void ShowPicture(BufferSlot slot) override;
    void RepaintAll() override;
    void RemakeNotePicture() override;
    void PlaceNotePane(int left, int top, int width, int height) override;
    void ShowNotePane(bool shown) override;

    // PlatformView
    void SendCommand(Command command) override;
    ClipboardAccess& Clipboard() override;
    void OpenMenu(Command menu) override;
    bool AskYesNo(int stringId) override;
    void Tell(int stringId) override;
    void ApplyStartupShortcut(bool wanted) override;
    void Close() override;

    // NoteView
    void ShowNoteList() override;
    void TogglePenMode() override;
    void SetZoom(int percent) override;
    void EditNote(NoteEdit edit) override;
    void ChooseNoteFolder() override;
    void RenameNote() override;

    // NoteHost
    void ShowPenMode(int penMode) override;
    void ShowNoteWindow() override;
    POINT NoteListPlace() override;
    void HandOffForeground() override;

    // Calculator keys count in the open calculator only; in the note window the keys go to
    // the note pane.
    bool TakesCalculatorKeys() const;
    bool PressKeyOf(std::optional<Command> command);
    void LoadPictures();
    void DrawButton(HDC target, const KeyButton& button);
    int PictureOf(int buttonIndex) const;
    void RepaintDisplay(DisplayArea area);
    void DrawDisplayText(HDC hdc, HFONT font, int textScale);
    // `rect` is in the art's pixels.
    void Invalidate(const RECT& rect);
    void MakeScaledDisplayFont();

    int scale = 1;

    WindowsClipboard clipboard{nullptr};
};

// The main window and the application object, process-wide.
extern HWND MainWindowHandle;
extern CalcApp* TheApp;

// Runs until the quit message and returns its exit code.
int RunMessageLoop();

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
