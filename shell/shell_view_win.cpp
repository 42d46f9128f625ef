// What the application core asks of the window system, carried out with the main window,
// the block window, the note pane and the program's dialogs.
#include "shell/calc_app_win.h"

#include "notes/note_messages_win.h"
#include "notes/note_naming.h"
#include "resources/resource.h"
#include "shell/command_ids.h"
#include "shell/main_window_win.h"
#include "shell/menus_win.h"
#include "shell/startup_shortcut.h"

namespace {

// Every placement leaves the window's stacking order and activation as they are.
constexpr UINT PlaceFlags = SWP_NOZORDER | SWP_NOACTIVATE;
constexpr int MessageLength = 200;

// A text longer than MessageLength - 1 characters comes back cut to that length.
std::wstring LoadText(HINSTANCE instance, int id) {
    wchar_t text[MessageLength] = {};
    LoadStringW(instance, id, text, MessageLength);
    return text;
}

} // namespace

void CalcApp::PlaceWindow(int left, int top, int width, int height) {
    // The place is already in screen pixels; only the size, given in the window's own pixels, is
    // multiplied by scale.
    SetWindowPos(MainWindowHandle, nullptr, left, top, width * scale, height * scale, PlaceFlags);
}

void CalcApp::MoveWindowTo(int left, int top) {
    // With SWP_NOSIZE the zero size is ignored, so only the place changes.
    SetWindowPos(MainWindowHandle, nullptr, left, top, 0, 0, PlaceFlags | SWP_NOSIZE);
}

void CalcApp::ResizeWindow(int width, int height) {
    // With SWP_NOMOVE the zero place is ignored; for example, 125 by 128 at scale 2 becomes 250 by
    // 256 screen pixels.
    SetWindowPos(MainWindowHandle, nullptr, 0, 0, width * scale, height * scale,
                 PlaceFlags | SWP_NOMOVE);
}

ScreenRect CalcApp::WindowRect() {
    RECT r{};
    GetWindowRect(MainWindowHandle, &r);
    return {r.left, r.top, r.right, r.bottom};
}

ScreenPoint CalcApp::ToScreen(int x, int y) {
    // The point is scaled before the conversion: (10, 5) at scale 2 becomes client pixel (20, 10),
    // and that is turned into a screen point.
    POINT p{x * scale, y * scale};
    ClientToScreen(MainWindowHandle, &p);
    return {p.x, p.y};
}

int CalcApp::ScreenScale() {
    return scale;
}

void CalcApp::DrawPicture(Mode mode) {
    PaintFrame(mode);
}

void CalcApp::ShowPicture(BufferSlot slot) {
    backBuffers.SetCurrent(slot);
}

void CalcApp::RepaintAll() {
    // FALSE skips erasing, because the paint covers the area from the picture; UpdateWindow paints
    // now instead of waiting for the message queue.
    InvalidateRect(blockHwnd, nullptr, FALSE);
    UpdateWindow(blockHwnd);
}

void CalcApp::RemakeNotePicture() {
    const Settings& settings = core.CurrentSettings();
    // The picture takes the note size held in the settings, so that size must be set before this
    // call.
    backBuffers.CreateSlot(NotePicture, blockHwnd, settings.NoteSizeX, settings.NoteSizeY, nullptr);
    PaintFrame(Mode::Note);
}

void CalcApp::PlaceNotePane(int left, int top, int width, int height) {
    if (HWND pane = notes.PaneWindow()) {
        MoveWindow(pane, left * scale, top * scale, width * scale, height * scale, TRUE);
    }
}

void CalcApp::ShowNotePane(bool shown) {
    ShowWindow(notes.PaneWindow(), shown ? SW_SHOWNORMAL : SW_HIDE);
}

void CalcApp::CaptureStylus() {
    SetCapture(MainWindowHandle);
}

// Sent, not posted: the command has run when this returns.
void CalcApp::SendCommand(Command command) {
    SendMessageW(MainWindowHandle, WM_COMMAND, static_cast<WPARAM>(CommandId(command)),
                 reinterpret_cast<LPARAM>(MainWindowHandle));
}

void CalcApp::RefreshDesktopBelow() {
    ::RefreshDesktopBelow(MainWindowHandle);
}

std::uint32_t CalcApp::Now() {
    return tickCount();
}

WorkArea CalcApp::ScreenWorkArea() {
    return workArea();
}

ClipboardAccess& CalcApp::Clipboard() {
    // The clipboard object is rebuilt for the main window on each call and kept in a member, so
    // the returned reference stays valid after this returns.
    clipboard = WindowsClipboard(MainWindowHandle);
    return clipboard;
}

void CalcApp::OpenMenu(Command menu) {
    switch (menu) {
    case Command::AppMenu: OpenAppMenu(); break;
    case Command::EditMenu: OpenEditMenu(); break;
    case Command::ToolsMenu: OpenToolsMenu(); break;
    default: break;
    }
}

void CalcApp::ShowNoteList() {
    notes.ShowNoteList();
}

void CalcApp::TogglePenMode() {
    notes.TogglePenMode();
}

void CalcApp::SetZoom(int percent) {
    notes.SetZoom(percent);
    // The check mark moves as well, so the Tools menu shows the new zoom the next time it opens.
    MarkZoom(toolsMenu, percent);
}

void CalcApp::EditNote(NoteEdit edit) {
    notes.EditCommand(edit);
}

void CalcApp::ChooseNoteFolder() {
    notes.ChooseNoteFolder();
}

void CalcApp::RenameNote() {
    notes.RenameNote();
}

bool CalcApp::AskYesNo(int stringId) {
    // Any answer other than Yes counts as No.
    return MessageBoxW(MainWindowHandle, LoadText(hInstance, stringId).c_str(), AppCaption,
                       MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

void CalcApp::Tell(int stringId) {
    MessageBoxW(MainWindowHandle, LoadText(hInstance, stringId).c_str(), AppCaption, MB_OK);
}

void CalcApp::ShowTitle() {
    std::wstring title = AppCaption;
    // The calculator shows the caption alone; the note window shows the note's name, or the
    // untitled text when the note has no path, inside the title string.
    if (core.CurrentMode() == Mode::Note) {
        const std::u16string& path = core.Keeper().NotePath();
        const std::wstring name =
            path.empty() ? LoadText(hInstance, IDS_UNTITLED_NOTE) : WideString(NoteTitle(path));
        title = NoteText(IDS_NOTE_WINDOW_TITLE, {name});
    }
    wchar_t shown[MessageLength] = {};
    GetWindowTextW(MainWindowHandle, shown, MessageLength);
    // The title is set only when it differs from the one shown, so an unchanged title sends no new
    // text to the window.
    if (title != shown) {
        SetWindowTextW(MainWindowHandle, title.c_str());
    }
}

void CalcApp::ApplyStartupShortcut(bool wanted) {
    ::ApplyStartupShortcut(MainWindowHandle, wanted);
}

void CalcApp::Close() {
    // Sent like the window's own close request, so the same close handling runs before this
    // returns.
    SendMessageW(MainWindowHandle, WM_CLOSE, 0, 0);
}

void CalcApp::ShowPenMode(int penMode) {
    core.ShowPenMode(penMode);
}

void CalcApp::ShowNoteWindow() {
    core.ShowNoteWindow();
}

POINT CalcApp::NoteListPlace() {
    const KeyButton& open = core.Buttons()[OpenButton];
    // The note list opens at the Open button's top-left corner, in screen pixels.
    const ScreenPoint at = ToScreen(open.x, open.y);
    return {at.x, at.y};
}

void CalcApp::HandOffForeground() {
    ::HandOffForeground();
}
