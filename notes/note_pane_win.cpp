// The note pane: its creation, its focus handling, the two input modes with a zoom each,
// and the edit commands of the Edit and Tools menus.
#include "notes/note_pad_win.h"

#include "compat/pocket_shell.h"
#include "ink/rich_ink.h"

HWND NotePaneHandle = nullptr;
WNDPROC NotePaneBaseProc = nullptr;
HWND savedFocus = nullptr;
bool noteListShowing = false;

namespace {

// WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_NOHIDESEL | ES_MULTILINE.
constexpr DWORD NotePaneStyle = 0x50200104;

// The notes of the pane, for its procedure, which has no other way to reach them.
NotePad* paneNotes = nullptr;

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

NotePad::~NotePad() {
    if (paneNotes == this) {
        paneNotes = nullptr;
    }
}

HWND NotePad::CreatePane(HWND mainWindow, NoteSettings& noteSettings, NoteKeeper& noteKeeper) {
    window = mainWindow;
    settings = &noteSettings;
    keeper = &noteKeeper;
    paneNotes = this;
    InitRichInkDLL();
    NotePaneHandle = CreateWindowExW(0, RichInkClassName, nullptr, NotePaneStyle, 0, 0, 0, 0,
                                     mainWindow, nullptr, GetModuleHandleW(nullptr), nullptr);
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
        if (paneNotes && paneNotes->settings->PenMode) {
            SHSipPreference(hwnd, SIP_UP);
        }
        break;
    case WM_KILLFOCUS:
        if (paneNotes && !FocusHeldByProgram()) {
            paneNotes->host.HandOffForeground();
        }
        break;
    case WM_CAPTURECHANGED:
        if (paneNotes && GetFocus() != hwnd && !FocusHeldByProgram()) {
            paneNotes->host.HandOffForeground();
        }
        break;
    default: break;
    }
    const LRESULT result = CallWindowProcW(NotePaneBaseProc, hwnd, msg, wParam, lParam);
    if (paneNotes && MayChangeTheNote(msg)) {
        paneNotes->NoteChanged();
    }
    return result;
}

void NotePad::TogglePenMode() {
    NoteSettings& s = *settings;
    if (s.PenMode) {
        host.HandOffForeground();
        s.PenMode = 0;
    } else {
        s.PenMode = 1;
    }
    host.ShowPenMode(s.PenMode);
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

void NotePad::SetScreenScale(int scale) {
    Send(RIM_SETSCREENSCALE, static_cast<WPARAM>(scale));
    list.SetScreenScale(scale);
}

void NotePad::SetZoom(int percent) {
    Send(RIM_SETZOOM, 0, percent);
    (settings->PenMode ? settings->NoteScale1 : settings->NoteScale2) = percent;
}

void NotePad::EditCommand(NoteEdit edit) {
    switch (edit) {
    case NoteEdit::Cut:
        Send(WM_CUT);
        Repaint();
        break;
    case NoteEdit::Copy:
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
    case NoteEdit::Paste: Send(WM_PASTE); break;
    case NoteEdit::Clear:
        Send(WM_CLEAR);
        Repaint();
        break;
    case NoteEdit::SelectAll:
        Send(RIM_SELECTALL_TEXT);
        Send(RIM_SELECTALL_INK);
        break;
    case NoteEdit::Recognize:
        Send(RIM_RECOGNIZE);
        Repaint();
        Send(RIM_SETINPUTMODE, settings->PenMode);
        break;
    case NoteEdit::Alternates:
        Send(RIM_ALTERNATES);
        Repaint();
        break;
    case NoteEdit::ClearAll:
        Send(RIM_SELECTALL_TEXT);
        Send(RIM_SELECTALL_INK);
        Send(WM_CLEAR);
        Repaint();
        break;
    case NoteEdit::Undo:
        Send(RIM_UNDO);
        Repaint();
        break;
    case NoteEdit::Redo:
        Send(RIM_REDO);
        Repaint();
        break;
    }
}
