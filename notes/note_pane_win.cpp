// The note pane: its creation, its focus handling, the two input modes with a zoom each,
// and the edit commands of the Edit and Tools menus.
#include "notes/note_pad_win.h"

#include "compat/pocket_shell.h"
#include "ink/rich_ink.h"
#include "notes/note_recovery_win.h"
#include "resources/resource.h"

#include <string>

#include <commctrl.h>

namespace {

// WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_NOHIDESEL | ES_MULTILINE.
constexpr DWORD NotePaneStyle = 0x50200104;

// The id of the notes' procedure among the pane's subclasses.
constexpr UINT_PTR PaneSubclass = 1;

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

FocusHold::FocusHold(NotePad& notes) : notes(notes) {
    if (!notes.savedFocus) {
        HWND focus = GetFocus();
        notes.savedFocus = focus ? focus : notes.pane;
        held = true;
    }
}

FocusHold::~FocusHold() {
    if (held) {
        notes.savedFocus = nullptr;
    }
}

NotePad::~NotePad() {
    // Normally the main window has destroyed the pane already; one that outlives this object
    // must not reach it any more.
    if (IsWindow(pane)) {
        RemoveWindowSubclass(pane, PaneProc, PaneSubclass);
    }
}

HWND NotePad::CreatePane(HWND mainWindow, NoteSettings& noteSettings, NoteKeeper& noteKeeper) {
    window = mainWindow;
    settings = &noteSettings;
    keeper = &noteKeeper;
    InitRichInkDLL();
    pane = CreateWindowExW(0, RichInkClassName, nullptr, NotePaneStyle, 0, 0, 0, 0, mainWindow,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!pane) {
        return nullptr;
    }
    SetWindowPos(pane, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    SetWindowSubclass(pane, PaneProc, PaneSubclass, reinterpret_cast<DWORD_PTR>(this));
    // The writer's forms learned from corrections live beside the recovery copy.
    if (const std::wstring folder = RecoveryFolder(); !folder.empty()) {
        CreateDirectoryW(folder.c_str(), nullptr);
        const std::wstring forms = folder + L"\\Handwriting.forms";
        Send(RIM_SETFORMSFILE, 0, reinterpret_cast<LPARAM>(forms.c_str()));
    }
    NewNote(false);
    return pane;
}

LRESULT CALLBACK NotePad::PaneProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR notes) {
    if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, PaneProc, PaneSubclass);
        reinterpret_cast<NotePad*>(notes)->pane = nullptr;
        return DefSubclassProc(hwnd, msg, wParam, lParam);
    }
    return reinterpret_cast<NotePad*>(notes)->PaneMessage(hwnd, msg, wParam, lParam);
}

LRESULT NotePad::PaneMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_MOUSEACTIVATE:
        // Writing and typing need the focus, so a tap here activates the program, unlike a
        // tap anywhere else on its window, which the main window declines.
        return MA_ACTIVATE;
    case WM_SETFOCUS:
        if (settings->PenMode) {
            SHSipPreference(hwnd, SIP_UP);
        }
        break;
    case WM_KILLFOCUS:
        if (!savedFocus) {
            host.HandOffForeground();
        }
        break;
    case WM_CAPTURECHANGED:
        if (GetFocus() != hwnd && !savedFocus) {
            host.HandOffForeground();
        }
        break;
    default: break;
    }
    const LRESULT result = DefSubclassProc(hwnd, msg, wParam, lParam);
    if (MayChangeTheNote(msg)) {
        NoteChanged();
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
    if (s.PenMode && GetFocus() == pane) {
        SHSipPreference(pane, SIP_UP);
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
    case NoteEdit::ForgetHandwriting:
        if (Ask(IDS_CONFIRM_FORGET_HANDWRITING, {}))
            Send(RIM_FORGETFORMS);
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
