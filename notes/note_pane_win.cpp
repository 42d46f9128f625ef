// The note pane: its creation, its focus handling, the two input modes with a zoom each,
// and the edit commands of the Edit and Tools menus.
#include "notes/note_pad_win.h"

#include "compat/pocket_shell.h"
#include "ink/rich_ink.h"
#include "shell/calc_app_win.h"
#include "shell/command_ids.h"
#include "shell/main_window_win.h"
#include "shell/menus_win.h"

bool noteListShowing = false;
WNDPROC NotePaneBaseProc = nullptr;

namespace {

// WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_NOHIDESEL | ES_MULTILINE.
constexpr DWORD NotePaneStyle = 0x50200104;

LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(NotePaneHandle, msg, wParam, lParam);
}

// While the Tools menu, its dialogs or the note list are open, the pane losing the focus
// does not mean the user left the program.
bool FocusHeldByProgram() {
    return savedFocus != nullptr || noteListShowing;
}

// The messages after which the note may hold something its file and its recovery copy do
// not: input from the stylus and the keyboard, and the edits the program asks for.
bool MayChangeTheNote(UINT msg) {
    switch (msg) {
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_IME_CHAR:
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case WM_SETTEXT:
    case EM_SETMODIFY:
    case RIM_UNDO:
    case RIM_REDO:
    case RIM_RECOGNIZE:
    case RIM_ERASEALL: return true;
    default: return false;
    }
}

} // namespace

FocusHold::FocusHold() {
    if (!savedFocus) {
        HWND focus = GetFocus();
        savedFocus = focus ? focus : NotePaneHandle;
        held = true;
    }
}

FocusHold::~FocusHold() {
    if (held) {
        savedFocus = nullptr;
    }
}

HWND NotePad::CreatePane() {
    InitRichInkDLL();
    NotePaneHandle = CreateWindowExW(0, kRichInkClassName, nullptr, NotePaneStyle, 0, 0, 0, 0,
                                     MainWindowHandle, nullptr, app.hInstance, nullptr);
    if (!NotePaneHandle) {
        return nullptr;
    }
    SetWindowPos(NotePaneHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    NotePaneBaseProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(NotePaneHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NotePaneProc)));
    NewNote(false);
    return NotePaneHandle;
}

LRESULT CALLBACK NotePaneProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_MOUSEACTIVATE:
        // Writing and typing need the focus, so a tap here activates the program, unlike a
        // tap anywhere else on its window, which the main window declines.
        return MA_ACTIVATE;
    case WM_SETFOCUS:
        if (TheApp && TheApp->settings.PenMode) {
            SHSipPreference(hwnd, SIP_UP);
        }
        break;
    case WM_KILLFOCUS:
        if (!FocusHeldByProgram()) {
            HandOffForeground();
        }
        break;
    case WM_CAPTURECHANGED:
        if (GetFocus() != hwnd && !FocusHeldByProgram()) {
            HandOffForeground();
        }
        break;
    default: break;
    }
    const LRESULT result = CallWindowProcW(NotePaneBaseProc, hwnd, msg, wParam, lParam);
    if (TheApp && MayChangeTheNote(msg)) {
        TheApp->notes.NoteChanged();
    }
    return result;
}

void NotePad::TogglePenMode() {
    Settings& s = app.settings;
    if (s.PenMode) {
        HandOffForeground();
        s.PenMode = 0;
    } else {
        s.PenMode = 1;
    }
    app.buttons[PencilButton].SetPressed(s.PenMode ? 0 : 1);
    Send(RIM_SETZOOM, 0, 0);
    Send(RIM_SETUP4, 1);
    Send(RIM_SETINDEXED, 0, 0);
    ApplyInputMode();
    Send(RIM_SETUP5, 1);
    Send(RIM_SETZOOM, 0, PaneZoom());
    if (s.PenMode && GetFocus() == NotePaneHandle) {
        SHSipPreference(NotePaneHandle, SIP_UP);
    }
}

void NotePad::SetZoom(int percent, HMENU toolsMenu) {
    Send(RIM_SETZOOM, 0, percent);
    Settings& s = app.settings;
    (s.PenMode ? s.NoteScale1 : s.NoteScale2) = percent;
    MarkZoom(toolsMenu, percent);
}

void NotePad::EditCommand(int id) {
    switch (id) {
    case CmdCut:
        Send(WM_CUT);
        Repaint();
        break;
    case CmdNoteCopy:
        if (Send(RIM_HASSELECTION)) {
            Send(WM_COPY);
        } else {
            // Nothing selected copies the whole note and leaves the selection as it was.
            DWORD start = 0;
            DWORD end = 0;
            Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            Send(EM_SETSEL, 0, -1);
            Send(WM_COPY);
            Send(EM_SETSEL, start, end);
        }
        break;
    case CmdNotePaste: Send(WM_PASTE); break;
    case CmdClear:
        Send(WM_CLEAR);
        Repaint();
        break;
    case CmdSelectAll:
        Send(RIM_SELECTALL_TEXT);
        Send(RIM_SELECTALL_INK);
        break;
    case CmdRecognize:
        Send(RIM_RECOGNIZE);
        Repaint();
        Send(RIM_SETINPUTMODE, app.settings.PenMode);
        break;
    case CmdClearAll:
        Send(RIM_SELECTALL_TEXT);
        Send(RIM_SELECTALL_INK);
        Send(WM_CLEAR);
        Repaint();
        break;
    case CmdUndo:
        Send(RIM_UNDO);
        Repaint();
        break;
    case CmdRedo:
        Send(RIM_REDO);
        Repaint();
        break;
    default: break;
    }
}
