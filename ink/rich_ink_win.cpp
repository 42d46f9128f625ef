// Window class "RichInk": the window procedure and the answers to the control's messages.
#include "ink/rich_ink_control_win.h"

#include <windowsx.h>

#include <algorithm>

namespace richink {
namespace {

RichInkControl* ControlOf(HWND hwnd) {
    return reinterpret_cast<RichInkControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// Runs an edit and repaints what it changed.
template <typename Edit> LRESULT Edited(RichInkControl& c, Edit edit) {
    const InkSelection before = c.doc.Selection();
    const LRESULT result = edit();
    RefreshAfter(c, before);
    return result;
}

LRESULT OnCreate(HWND hwnd, const CREATESTRUCTW* create) {
    auto* c = new (std::nothrow) RichInkControl;
    if (!c)
        return -1;
    c->hwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(c));
    RECT client{};
    GetClientRect(hwnd, &client);
    c->client = {client.right, client.bottom};
    ApplyZoom(*c, 100, 1);
    if (create->lpszName && *create->lpszName)
        c->doc.Load({reinterpret_cast<const char16_t*>(create->lpszName), {}});
    UpdateScrollRange(*c);
    return 0;
}

void OnDestroy(HWND hwnd) {
    RichInkControl* c = ControlOf(hwnd);
    if (!c)
        return;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    KillTimer(hwnd, HoldTimer);
    KillTimer(hwnd, AutoScrollTimer);
    DestroyCache(*c);
    DestroyView(*c);
    delete c;
}

LRESULT GetText(RichInkControl& c, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    if (!out || size == 0)
        return 0;
    const std::u16string& text = c.doc.Text();
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::copy_n(text.data(), n, reinterpret_cast<char16_t*>(out));
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

LRESULT SetText(RichInkControl& c, LPARAM text) {
    const auto* s = reinterpret_cast<const char16_t*>(text);
    InkContent content{s ? NormalizeLineBreaks(s) : std::u16string(), c.doc.Strokes()};
    c.doc.Load(std::move(content));
    RefreshAfter(c, c.doc.Selection());
    return TRUE;
}

LRESULT GetSel(RichInkControl& c, WPARAM startOut, LPARAM endOut) {
    const auto start = static_cast<DWORD>(c.doc.SelectionStart());
    const auto end = static_cast<DWORD>(c.doc.SelectionEnd());
    if (startOut)
        *reinterpret_cast<DWORD*>(startOut) = start;
    if (endOut)
        *reinterpret_cast<DWORD*>(endOut) = end;
    if (start > 0xFFFF || end > 0xFFFF)
        return -1;
    return MAKELONG(start, end);
}

LRESULT SetSel(RichInkControl& c, WPARAM start, LPARAM end) {
    const auto s = static_cast<std::int64_t>(static_cast<int>(start));
    const auto e = static_cast<std::int64_t>(static_cast<int>(end));
    const InkSelection before = c.doc.Selection();
    if (s == 0 && e == -1)
        c.doc.SelectAll();
    else {
        c.doc.SetTextSelection(s, e);
        c.doc.ClearStrokeSelection();
    }
    RefreshAfter(c, before);
    ScrollCaretIntoView(c);
    return 0;
}

LRESULT SelectAllText(RichInkControl& c) {
    const InkSelection before = c.doc.Selection();
    c.doc.SetTextSelection(0, -1);
    RefreshAfter(c, before);
    return 0;
}

LRESULT SelectAllInk(RichInkControl& c) {
    const InkSelection before = c.doc.Selection();
    std::vector<std::size_t> all(c.doc.Strokes().size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    c.doc.SelectStrokes(std::move(all));
    RefreshAfter(c, before);
    return 0;
}

LRESULT SetStyle(RichInkControl& c, WPARAM style) {
    const WPARAM previous = c.settings.style;
    c.settings.style = style;
    UpdateCaret(c);
    return static_cast<LRESULT>(previous);
}

LRESULT SetInputMode(RichInkControl& c, WPARAM mode) {
    const WPARAM previous = c.settings.inputMode;
    c.settings.inputMode = mode;
    return static_cast<LRESULT>(previous);
}

LRESULT SetZoom(RichInkControl& c, LPARAM percent) {
    const int previous = c.settings.zoom;
    if (percent > 0)
        ApplyZoom(c, static_cast<int>(std::clamp<LPARAM>(percent, 25, 400)),
                  c.settings.screenScale);
    return previous;
}

LRESULT SetScreenScale(RichInkControl& c, WPARAM scale) {
    const int previous = c.settings.screenScale;
    ApplyZoom(c, c.settings.zoom, static_cast<int>(std::clamp<WPARAM>(scale, 1, 8)));
    return previous;
}

LRESULT SetSetup(RichInkControl& c, std::size_t which, WPARAM value) {
    const WPARAM previous = c.settings.setup[which];
    c.settings.setup[which] = value;
    // Wrapping, ruling and the page height change the picture.
    c.layoutWidth = -1;
    UpdateScrollRange(c);
    DamageAll(c);
    return static_cast<LRESULT>(previous);
}

LRESULT SetIndexed(RichInkControl& c, WPARAM index, LPARAM value) {
    if (index >= c.settings.indexed.size())
        return 0;
    const LPARAM previous = c.settings.indexed[index];
    c.settings.indexed[index] = value;
    UpdateScrollRange(c);
    return previous;
}

LRESULT EraseAll(RichInkControl& c) {
    return Edited(c, [&] { return static_cast<LRESULT>(c.doc.EraseAll()); });
}

LRESULT UndoStep(RichInkControl& c) {
    const LRESULT done = Edited(c, [&] { return static_cast<LRESULT>(c.doc.Undo()); });
    ScrollCaretIntoView(c);
    return done;
}

LRESULT RedoStep(RichInkControl& c) {
    const LRESULT done = Edited(c, [&] { return static_cast<LRESULT>(c.doc.Redo()); });
    ScrollCaretIntoView(c);
    return done;
}

void OnSize(RichInkControl& c, LPARAM size) {
    c.client = {GET_X_LPARAM(size), GET_Y_LPARAM(size)};
    UpdateScrollRange(c);
    DamageAll(c);
}

// Where a scroll bar request takes the view along one axis.
int ScrollRequest(RichInkControl& c, int bar, WPARAM request, int now) {
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(c.hwnd, bar, &info);
    switch (LOWORD(request)) {
    case SB_LINEUP: return now - c.lineHeight;
    case SB_LINEDOWN: return now + c.lineHeight;
    case SB_PAGEUP: return now - static_cast<int>(info.nPage);
    case SB_PAGEDOWN: return now + static_cast<int>(info.nPage);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return info.nTrackPos;
    case SB_TOP: return 0;
    case SB_BOTTOM: return info.nMax;
    default: return now;
    }
}

void OnVScroll(RichInkControl& c, WPARAM request) {
    ScrollTo(c, ScrollRequest(c, SB_VERT, request, c.scrollY));
}

void OnHScroll(RichInkControl& c, WPARAM request) {
    ScrollXTo(c, ScrollRequest(c, SB_HORZ, request, c.scrollX));
}

void OnMouseWheel(RichInkControl& c, WPARAM wParam) {
    const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
    ScrollTo(c, c.scrollY - notches * 3 * c.lineHeight);
}

// A cross for writing, an I-beam for typing, an arrow while a rectangle selects.
bool OnSetCursor(RichInkControl& c, LPARAM hit) {
    if (LOWORD(hit) != HTCLIENT)
        return false;
    ShowPointerCursor(c);
    return true;
}

void OnFocus(RichInkControl& c, bool focused) {
    c.focused = focused;
    UpdateCaret(c);
}

LRESULT Handle(RichInkControl& c, UINT msg, WPARAM wParam, LPARAM lParam) {
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_PAINT: Paint(c); return 0;
    case WM_PRINTCLIENT: PrintClient(c, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_ERASEBKGND: return 1; // the picture covers everything; erasing would flicker
    case WM_SIZE: OnSize(c, lParam); return 0;
    case WM_VSCROLL: OnVScroll(c, wParam); return 0;
    case WM_HSCROLL: OnHScroll(c, wParam); return 0;
    case WM_MOUSEWHEEL: OnMouseWheel(c, wParam); return 0;
    case WM_SETCURSOR:
        if (OnSetCursor(c, lParam))
            return TRUE;
        return DefWindowProcW(c.hwnd, msg, wParam, lParam);
    case WM_SETFOCUS: OnFocus(c, true); return 0;
    case WM_KILLFOCUS: OnFocus(c, false); return 0;
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;

    case WM_LBUTTONDOWN:
        SetFocus(c.hwnd);
        OnButtonDown(c, at, (wParam & MK_SHIFT) != 0, false);
        return 0;
    case WM_LBUTTONDBLCLK:
        SetFocus(c.hwnd);
        OnDoubleClick(c, at, (wParam & MK_SHIFT) != 0);
        return 0;
    case WM_RBUTTONDOWN:
        SetFocus(c.hwnd);
        OnButtonDown(c, at, false, true);
        return 0;
    case WM_MOUSEMOVE: OnMouseMove(c, at); return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: OnButtonUp(c, at); return 0;
    case WM_CAPTURECHANGED: OnCaptureLost(c); return 0;
    case WM_TIMER:
        if (wParam == HoldTimer)
            OnHoldTimer(c);
        else if (wParam == AutoScrollTimer)
            OnAutoScrollTimer(c);
        return 0;
    case WM_KEYDOWN: OnKeyDown(c, wParam); return 0;
    case WM_CHAR: OnChar(c, wParam); return 0;

    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(c.doc.Text().size());
    case WM_GETTEXT: return GetText(c, wParam, lParam);
    case WM_SETTEXT: return SetText(c, lParam);
    case EM_GETSEL: return GetSel(c, wParam, lParam);
    case EM_SETSEL: return SetSel(c, wParam, lParam);
    case EM_GETMODIFY: return c.doc.Modified() ? TRUE : FALSE;
    case EM_SETMODIFY: c.doc.SetModified(wParam != 0); return 0;
    case EM_CANUNDO: return c.doc.CanUndo() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
    case RIM_UNDO: return UndoStep(c);
    case RIM_REDO: return RedoStep(c);
    case RIM_CANREDO: return c.doc.CanRedo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: c.doc.ForgetHistory(); return 0;
    case EM_CANPASTE: return CanPaste() ? TRUE : FALSE;
    case WM_CUT: return Cut(c);
    case WM_COPY: return Copy(c);
    case WM_PASTE: return Paste(c);
    case WM_CLEAR: return Clear(c);
    case EM_STREAMIN: return StreamIn(c, reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_STREAMOUT: return StreamOut(c, reinterpret_cast<EDITSTREAM*>(lParam));

    case RIM_SELECTALL_TEXT: return SelectAllText(c);
    case RIM_SELECTALL_INK: return SelectAllInk(c);
    case RIM_HASSELECTION: return c.doc.HasSelection() ? TRUE : FALSE;
    case RIM_RECOGNIZE: return Recognize(c);
    case RIM_SETUP1: return SetSetup(c, 0, wParam);
    case RIM_SETUP2: return SetSetup(c, 1, wParam);
    case RIM_SETUP3: return SetSetup(c, 2, wParam);
    case RIM_SETUP4: return SetSetup(c, 3, wParam);
    case RIM_SETUP5: return SetSetup(c, 4, wParam);
    case RIM_SETSTYLE: return SetStyle(c, wParam);
    case RIM_GETSTYLE: return static_cast<LRESULT>(c.settings.style);
    case RIM_GETZOOM: return c.settings.zoom;
    case RIM_SETZOOM: return SetZoom(c, lParam);
    case RIM_GETSCREENSCALE: return c.settings.screenScale;
    case RIM_SETSCREENSCALE: return SetScreenScale(c, wParam);
    case RIM_GETINPUTMODE: return static_cast<LRESULT>(c.settings.inputMode);
    case RIM_SETINPUTMODE: return SetInputMode(c, wParam);
    case RIM_ERASEALL: return EraseAll(c);
    case RIM_SETINDEXED: return SetIndexed(c, wParam, lParam);
    default: return DefWindowProcW(c.hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK RichInkProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE)
        return OnCreate(hwnd, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    if (msg == WM_NCDESTROY) {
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
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = RichInkClassName;
    return RegisterClassExW(&wc) != 0;
}
