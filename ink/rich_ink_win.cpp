// Window class "RichInk": the window procedure and the answers to the control's messages.
#include "ink/rich_ink_control_win.h"

#include <windowsx.h>

#include <algorithm>

namespace richink {
namespace {

// The control's pointer lives in the window's user data from WM_CREATE until WM_NCDESTROY. Before
// and after that it reads as null.
RichInkControl* ControlOf(HWND hwnd) {
    return reinterpret_cast<RichInkControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// Returning -1 from WM_CREATE makes window creation fail, which happens when the control cannot be
// allocated.
LRESULT OnCreate(HWND hwnd, const CREATESTRUCTW* create) {
    auto* c = new (std::nothrow) RichInkControl(hwnd);
    if (!c)
        return -1;
    // The pointer is stored before the editor starts, so messages sent to the window during the
    // rest of creation find the control.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(c));
    RECT client{};
    GetClientRect(hwnd, &client);
    // The editor starts at the window's client size; later sizes arrive through WM_SIZE.
    c->editor.Start(client.right, client.bottom);
    // Written sums' values are typed in the user's number format.
    wchar_t separator[4] = L"";
    // GetLocaleInfoW counts the terminating zero, so a result above 1 means at least one character
    // came back. Only its first unit is used. On failure or an empty answer the editor's own
    // separator stays.
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4) > 1)
        c->editor.SetDecimalSeparator(static_cast<char16_t>(separator[0]));
    // A non-empty window title given at creation becomes the note's text.
    if (create->lpszName && *create->lpszName)
        c->editor.SetText(reinterpret_cast<const char16_t*>(create->lpszName));
    return 0;
}

void OnDestroy(HWND hwnd) {
    RichInkControl* c = ControlOf(hwnd);
    if (!c)
        return;
    // User data is cleared before the delete, so any later message finds no control and goes to
    // DefWindowProcW.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    delete c;
}

// Copies at most size - 1 units and ends with a zero. With size 4 and text "hello", "hel" is
// written and 3 returned. A zero size or null buffer writes nothing.
LRESULT GetText(const RichInkControl& c, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    if (!out || size == 0)
        return 0;
    const std::u16string& text = c.editor.Document().Text();
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::copy_n(text.data(), n, reinterpret_cast<char16_t*>(out));
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

LRESULT SetText(RichInkControl& c, LPARAM text) {
    const auto* s = reinterpret_cast<const char16_t*>(text);
    // A null text pointer clears the note.
    c.editor.SetText(s ? std::u16string_view(s) : std::u16string_view());
    return TRUE;
}

LRESULT GetSel(const RichInkControl& c, WPARAM startOut, LPARAM endOut) {
    const InkDocument& doc = c.editor.Document();
    const auto start = static_cast<DWORD>(doc.SelectionStart());
    const auto end = static_cast<DWORD>(doc.SelectionEnd());
    if (startOut)
        *reinterpret_cast<DWORD*>(startOut) = start;
    if (endOut)
        *reinterpret_cast<DWORD*>(endOut) = end;
    // The packed return holds only 16 bits per offset, so either offset above 0xFFFF gives -1
    // while the out-parameters still carry the full values. Start 3 and end 7 return 0x00070003.
    if (start > 0xFFFF || end > 0xFFFF)
        return -1;
    return MAKELONG(start, end);
}

LRESULT SetSel(RichInkControl& c, WPARAM start, LPARAM end) {
    c.editor.SetSelection(static_cast<int>(start), static_cast<int>(end));
    return 0;
}

// Where a scroll bar request takes the view along one axis.
int ScrollRequest(const RichInkControl& c, int bar, WPARAM request, int now) {
    // The page and thumb-track position come from the window's scroll bar, not from the editor.
    // The result is returned unclamped: at now 0, SB_LINEUP gives minus one line height.
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(c.hwnd, bar, &info);
    const int line = c.editor.LineHeight();
    switch (LOWORD(request)) {
    case SB_LINEUP: return now - line;
    case SB_LINEDOWN: return now + line;
    case SB_PAGEUP: return now - static_cast<int>(info.nPage);
    case SB_PAGEDOWN: return now + static_cast<int>(info.nPage);
    case SB_THUMBTRACK:
    // nTrackPos is filled because SIF_ALL includes SIF_TRACKPOS; it follows the thumb while it is
    // dragged.
    case SB_THUMBPOSITION: return info.nTrackPos;
    case SB_TOP: return 0;
    // SB_BOTTOM goes to nMax, the last unit of the range, not nMax minus a page.
    case SB_BOTTOM: return info.nMax;
    default: return now;
    }
}

void OnMouseWheel(RichInkControl& c, WPARAM wParam) {
    // Integer division drops partial notches: a delta of 60 gives 0 and no scroll, and 240 gives
    // 2, moving up 6 lines. Positive deltas scroll up, negative ones down.
    const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
    c.editor.ScrollTo(c.editor.ScrollY() - notches * 3 * c.editor.LineHeight());
}

// A cross for writing, an I-beam for typing, an arrow while a rectangle selects.
bool OnSetCursor(RichInkControl& c, LPARAM hit) {
    // Outside the client area the default handler picks the cursor, so borders and scroll bars
    // keep theirs.
    if (LOWORD(hit) != HTCLIENT)
        return false;
    c.PointerShapeChanged();
    return true;
}

void OnButtonDown(RichInkControl& c, LPARAM at, inkedit::PointerButton button, bool shift) {
    // Focus is taken first so that keys typed after a click reach this pane.
    SetFocus(c.hwnd);
    c.editor.PointerDown(c.editor.ToDocument(GET_X_LPARAM(at), GET_Y_LPARAM(at)), button, shift);
}

void OnDoubleClick(RichInkControl& c, LPARAM at, bool shift) {
    SetFocus(c.hwnd);
    c.editor.DoubleClick(c.editor.ToDocument(GET_X_LPARAM(at), GET_Y_LPARAM(at)), shift);
}

// Only the two known timer ids reach the editor; any other id is ignored.
void OnTimer(RichInkControl& c, WPARAM id) {
    if (id == HoldTimer)
        c.editor.TimerFired(inkedit::EditorTimer::Hold);
    else if (id == AutoScrollTimer)
        c.editor.TimerFired(inkedit::EditorTimer::AutoScroll);
}

// The messages of the pointer, the keys, the view and the set-up; the rest go to HandleEdit.
LRESULT HandleEdit(RichInkControl& c, UINT msg, WPARAM wParam, LPARAM lParam);

LRESULT Handle(RichInkControl& c, UINT msg, WPARAM wParam, LPARAM lParam) {
    inkedit::InkEditor& editor = c.editor;
    // The point is computed only when asked for, by the pointer messages whose lParam holds
    // coordinates.
    const auto point = [&] {
        return editor.ToDocument(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    };
    // Only mouse messages carry MK_SHIFT in wParam; the flag is passed on only for the left
    // button.
    const bool shift = (wParam & MK_SHIFT) != 0;
    switch (msg) {
    case WM_PAINT: Paint(c); return 0;
    case WM_PRINTCLIENT: PrintClient(c, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_ERASEBKGND: return 1; // the picture covers everything; erasing would flicker
    // lParam holds the new client width and height.
    case WM_SIZE: editor.Resize(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    case WM_VSCROLL: editor.ScrollTo(ScrollRequest(c, SB_VERT, wParam, editor.ScrollY())); return 0;
    case WM_HSCROLL:
        editor.ScrollXTo(ScrollRequest(c, SB_HORZ, wParam, editor.ScrollX()));
        return 0;
    case WM_MOUSEWHEEL: OnMouseWheel(c, wParam); return 0;
    case WM_SETCURSOR:
        if (OnSetCursor(c, lParam))
            return TRUE;
        // TRUE ends the search for a cursor. Otherwise the default handler picks one.
        return DefWindowProcW(c.hwnd, msg, wParam, lParam);
    case WM_SETFOCUS: editor.SetFocused(true); return 0;
    case WM_KILLFOCUS: editor.SetFocused(false); return 0;
    // A dialog hands this pane every key, arrows and characters included, instead of using them to
    // move focus.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;

    case WM_LBUTTONDOWN: OnButtonDown(c, lParam, inkedit::PointerButton::Writing, shift); return 0;
    case WM_LBUTTONDBLCLK: OnDoubleClick(c, lParam, shift); return 0;
    case WM_RBUTTONDOWN:
        // The selecting button is always passed without Shift.
        OnButtonDown(c, lParam, inkedit::PointerButton::Selecting, false);
        return 0;
    case WM_MOUSEMOVE: editor.PointerMove(point()); return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: editor.PointerUp(point()); return 0;
    // This also arrives when the control itself releases capture, not only when another window
    // takes it.
    case WM_CAPTURECHANGED: editor.PointerLost(); return 0;
    case WM_TIMER: OnTimer(c, wParam); return 0;
    case WM_KEYDOWN: OnKeyDown(c, wParam); return 0;
    case WM_CHAR: OnChar(c, wParam); return 0;

    // Each of the five set-up messages carries its value in wParam for one of slots 0 to 4.
    case RIM_SETUP1: return static_cast<LRESULT>(editor.SetSetup(0, wParam));
    case RIM_SETUP2: return static_cast<LRESULT>(editor.SetSetup(1, wParam));
    case RIM_SETUP3: return static_cast<LRESULT>(editor.SetSetup(2, wParam));
    case RIM_SETUP4: return static_cast<LRESULT>(editor.SetSetup(3, wParam));
    case RIM_SETUP5: return static_cast<LRESULT>(editor.SetSetup(4, wParam));
    case RIM_SETSTYLE: return static_cast<LRESULT>(editor.SetStyle(wParam));
    case RIM_GETSTYLE: return static_cast<LRESULT>(editor.Settings().style);
    case RIM_GETZOOM: return editor.Settings().zoom;
    // Zoom alone is read from lParam; the other setters here use wParam.
    case RIM_SETZOOM: return editor.SetZoom(lParam);
    case RIM_GETSCREENSCALE: return editor.Settings().screenScale;
    case RIM_SETSCREENSCALE: return editor.SetScreenScale(wParam);
    case RIM_GETINPUTMODE: return static_cast<LRESULT>(editor.Settings().inputMode);
    case RIM_SETINPUTMODE: return static_cast<LRESULT>(editor.SetInputMode(wParam));
    case RIM_SETINDEXED: return editor.SetIndexed(wParam, lParam);
    // Anything unmatched goes to HandleEdit, which ends in DefWindowProcW.
    default: return HandleEdit(c, msg, wParam, lParam);
    }
}

// The text, the selection, the history and the edit commands.
LRESULT HandleEdit(RichInkControl& c, UINT msg, WPARAM wParam, LPARAM lParam) {
    inkedit::InkEditor& editor = c.editor;
    const InkDocument& doc = editor.Document();
    switch (msg) {
    // The length is in UTF-16 units without the terminator, matching what WM_GETTEXT copies.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(doc.Text().size());
    case WM_GETTEXT: return GetText(c, wParam, lParam);
    case WM_SETTEXT: return SetText(c, lParam);
    case EM_GETSEL: return GetSel(c, wParam, lParam);
    case EM_SETSEL: return SetSel(c, wParam, lParam);
    case EM_GETMODIFY: return doc.Modified() ? TRUE : FALSE;
    case EM_SETMODIFY: editor.SetModified(wParam != 0); return 0;
    case EM_CANUNDO: return doc.CanUndo() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
    // Three messages share one undo.
    case RIM_UNDO: return editor.Undo() ? TRUE : FALSE;
    case RIM_REDO: return editor.Redo() ? TRUE : FALSE;
    case RIM_CANREDO: return doc.CanRedo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: editor.ForgetHistory(); return 0;
    case EM_CANPASTE: return CanPaste() ? TRUE : FALSE;
    case WM_CUT: return editor.Cut() ? TRUE : FALSE;
    case WM_COPY: return editor.Copy() ? TRUE : FALSE;
    case WM_PASTE: return editor.Paste() ? TRUE : FALSE;
    case WM_CLEAR: return editor.Clear() ? TRUE : FALSE;
    // The EDITSTREAM comes in lParam; the format flags in wParam are not read.
    case EM_STREAMIN: return StreamIn(c, reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_STREAMOUT: return StreamOut(c, reinterpret_cast<EDITSTREAM*>(lParam));
    case RIM_SELECTALL_TEXT: editor.SelectAllText(); return 0;
    case RIM_SELECTALL_INK: editor.SelectAllInk(); return 0;
    case RIM_HASSELECTION: return doc.HasSelection() ? TRUE : FALSE;
    case RIM_RECOGNIZE: return editor.Recognize() ? TRUE : FALSE;
    case RIM_ALTERNATES: return ShowAlternates(c) ? TRUE : FALSE;
    case RIM_SETFORMSFILE:
        return SetFormsFile(c, reinterpret_cast<const wchar_t*>(lParam)) ? TRUE : FALSE;
    case RIM_FORGETFORMS: return ForgetForms(c) ? TRUE : FALSE;
    case RIM_ERASEALL: return editor.EraseAll() ? TRUE : FALSE;
    default: return DefWindowProcW(c.hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK RichInkProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // WM_CREATE is handled before the control exists. Every other message needs the pointer that
    // OnCreate stores.
    if (msg == WM_CREATE)
        return OnCreate(hwnd, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    if (msg == WM_NCDESTROY) {
        // The control is deleted at WM_NCDESTROY, and the default handler still runs afterwards.
        OnDestroy(hwnd);
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    RichInkControl* c = ControlOf(hwnd);
    if (!c)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    return Handle(*c, msg, wParam, lParam);
}

} // namespace
} // namespace richink

// The class is looked up in this module first, so a second call returns true at once instead of
// registering again.
bool InitRichInkDLL() {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (GetClassInfoExW(instance, RichInkClassName, &existing))
        return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // Double-clicks select words in typing mode; in writing mode a quick second tap is a new
    // stroke (the dot of an "i").
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = richink::RichInkProc;
    wc.hInstance = instance;
    // The arrow is only the class default. Inside the client area, WM_SETCURSOR sets the shape the
    // editor asks for.
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = RichInkClassName;
    return RegisterClassExW(&wc) != 0;
}
