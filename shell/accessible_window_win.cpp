/*
 * Answers IAccessible calls for the main window from the items AccessibleItems builds. Most calls
 * first go through Find, which refuses a disconnected object and turns a one-based child id into
 * an item index, or -1 for the window itself. The item list is then rebuilt from app->core and the
 * answer taken from that index, so ids always match the current mode and visible buttons.
 * Reference counting deletes the object when the count reaches zero. The IDispatch
 * type-information methods report nothing or E_NOTIMPL.
 */
#include "shell/accessible_window_win.h"

#include "shell/accessible_items.h"
#include "shell/calc_app_win.h"
#include "shell/screen_scale.h"

#include <string>

namespace {

// Buffer size in wchar_t units for LoadText. LoadStringW cuts a longer string to 199 characters
// plus the terminator.
constexpr int TextLength = 200;

// The caller owns the new BSTR. If the allocation fails, *out is left null and the call reports
// E_OUTOFMEMORY.
HRESULT ReturnText(const std::wstring& text, BSTR* out) {
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The buffer starts zeroed, so an id with no string yields an empty text.
std::wstring LoadText(HINSTANCE instance, int id) {
    wchar_t text[TextLength] = {};
    LoadStringW(instance, id, text, TextLength);
    return text;
}

// The buffer is one unit longer than the reported length to hold the terminator. It is then cut to
// the count GetWindowTextW actually copied, which is 0 if that call fails.
std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// IAccessible returns child ids, roles and state flags all as VT_I4 values, so this one setter
// serves all three.
void SetChild(VARIANT* out, LONG id) {
    out->vt = VT_I4;
    out->lVal = id;
}

// The folded window and plain buttons both act by being pressed, so they share the push-button
// role. The return after the switch covers values outside the enum.
LONG RoleOf(AccessibleKind kind) {
    switch (kind) {
    case AccessibleKind::MenuButton: return ROLE_SYSTEM_BUTTONMENU;
    case AccessibleKind::Display: return ROLE_SYSTEM_STATICTEXT;
    case AccessibleKind::NoteText: return ROLE_SYSTEM_TEXT;
    case AccessibleKind::Button:
    case AccessibleKind::Folded: return ROLE_SYSTEM_PUSHBUTTON;
    }
    return ROLE_SYSTEM_CLIENT;
}

} // namespace

// Child ids are the item index plus one, and buttons come first. For example, with 30 visible
// buttons the display is child 31. In note mode or folded there is no display item, so
// CHILDID_SELF is returned.
LONG DisplayChildId(const CalcApp& app) {
    const std::vector<AccessibleItem> items = AccessibleItems(app.core);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind == AccessibleKind::Display) {
            return static_cast<LONG>(i + 1);
        }
    }
    return CHILDID_SELF;
}

HRESULT AccessibleWindow::QueryInterface(REFIID riid, void** object) {
    if (!object) {
        return E_POINTER;
    }
    // One pointer serves all three interfaces because IAccessible derives from IDispatch, which
    // derives from IUnknown. Each success adds a reference that the caller must release.
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) ||
        riid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG AccessibleWindow::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&references));
}

// The count starts at 1 from construction. The destructor is private, so an object is only ever
// deleted here, when the last reference goes.
ULONG AccessibleWindow::Release() {
    const LONG left = InterlockedDecrement(&references);
    if (left == 0) {
        delete this;
    }
    return static_cast<ULONG>(left);
}

// Reporting zero type infos tells IDispatch clients there is no type information to ask for.
HRESULT AccessibleWindow::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

HRESULT AccessibleWindow::GetTypeInfo(UINT, LCID, ITypeInfo**) {
    return E_NOTIMPL;
}

HRESULT AccessibleWindow::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT AccessibleWindow::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                 UINT*) {
    return E_NOTIMPL;
}

// Example with 5 items: ids 1 to 5 become indices 0 to 4, CHILDID_SELF becomes -1, and 6 or -3
// give E_INVALIDARG. A VARIANT of any type other than VT_I4 is refused as well.
HRESULT AccessibleWindow::Find(const VARIANT& child, int& index) const {
    if (!app) {
        return CO_E_OBJNOTCONNECTED;
    }
    if (child.vt != VT_I4) {
        return E_INVALIDARG;
    }
    if (child.lVal == CHILDID_SELF) {
        index = -1;
        return S_OK;
    }
    const std::size_t count = AccessibleItems(app->core).size();
    if (child.lVal < 1 || static_cast<std::size_t>(child.lVal) > count) {
        return E_INVALIDARG;
    }
    index = static_cast<int>(child.lVal - 1);
    return S_OK;
}

// The parent is the standard window object the system builds for this HWND (OBJID_WINDOW), asked
// for as IDispatch.
HRESULT AccessibleWindow::get_accParent(IDispatch** parent) {
    if (!app) {
        return CO_E_OBJNOTCONNECTED;
    }
    return AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                      reinterpret_cast<void**>(parent));
}

// The count is the same size Find checks ids against, so every id from 1 to this count is valid.
HRESULT AccessibleWindow::get_accChildCount(LONG* count) {
    if (!app) {
        return CO_E_OBJNOTCONNECTED;
    }
    *count = static_cast<LONG>(AccessibleItems(app->core).size());
    return S_OK;
}

// The children are simple elements, answered by this object with their child ids.
HRESULT AccessibleWindow::get_accChild(VARIANT child, IDispatch** object) {
    *object = nullptr;
    int index = 0;
    const HRESULT found = Find(child, index);
    // A valid id answers S_FALSE with a null object, and an invalid id passes Find's error on.
    return FAILED(found) ? found : S_FALSE;
}

HRESULT AccessibleWindow::get_accName(VARIANT child, BSTR* name) {
    *name = nullptr;
    int index = 0;
    if (const HRESULT found = Find(child, index); FAILED(found)) {
        return found;
    }
    // The window itself is named with the folded button's text in every appearance. Children use
    // their item's name id.
    const int id = index < 0 ? IDS_NAME_FOLDED : AccessibleItems(app->core)[index].nameId;
    return ReturnText(LoadText(app->hInstance, id), name);
}

HRESULT AccessibleWindow::get_accValue(VARIANT child, BSTR* value) {
    *value = nullptr;
    int index = 0;
    if (const HRESULT found = Find(child, index); FAILED(found)) {
        return found;
    }
    // Only the display and the note text have a value. The display's char16_t units are widened
    // one by one into wchar_t, and the note text is read from the pane window. Buttons and the
    // window itself report DISP_E_MEMBERNOTFOUND.
    if (index >= 0) {
        switch (AccessibleItems(app->core)[index].kind) {
        case AccessibleKind::Display: {
            const std::u16string& shown = app->core.Calculator().displayText;
            return ReturnText(std::wstring(shown.begin(), shown.end()), value);
        }
        case AccessibleKind::NoteText:
            return ReturnText(WindowText(app->notes.PaneWindow()), value);
        default: break;
        }
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleWindow::get_accDescription(VARIANT child, BSTR* description) {
    *description = nullptr;
    int index = 0;
    // The id is still checked so that invalid ids give Find's error rather than "no member".
    const HRESULT found = Find(child, index);
    return FAILED(found) ? found : DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleWindow::get_accRole(VARIANT child, VARIANT* role) {
    VariantInit(role);
    int index = 0;
    if (const HRESULT found = Find(child, index); FAILED(found)) {
        return found;
    }
    // The window itself reports the client role, and children take their role from their item's
    // kind.
    SetChild(role, index < 0 ? ROLE_SYSTEM_CLIENT : RoleOf(AccessibleItems(app->core)[index].kind));
    return S_OK;
}

HRESULT AccessibleWindow::get_accState(VARIANT child, VARIANT* state) {
    VariantInit(state);
    int index = 0;
    if (const HRESULT found = Find(child, index); FAILED(found)) {
        return found;
    }
    // Focus on the main window counts as focus on both the window and the display, matching
    // get_accFocus. The note text instead follows focus on its own pane window.
    const bool focused = GetFocus() == window;
    LONG flags = 0;
    if (index < 0) {
        flags = STATE_SYSTEM_FOCUSABLE | (focused ? STATE_SYSTEM_FOCUSED : 0);
    } else {
        const AccessibleItem item = AccessibleItems(app->core)[index];
        switch (item.kind) {
        case AccessibleKind::Display:
            flags = STATE_SYSTEM_READONLY | (focused ? STATE_SYSTEM_FOCUSED : 0);
            break;
        case AccessibleKind::NoteText:
            flags = STATE_SYSTEM_FOCUSABLE |
                    (GetFocus() == app->notes.PaneWindow() ? STATE_SYSTEM_FOCUSED : 0);
            break;
        default:
            // A button's pressed state comes from its KeyButton. The folded item has button index
            // -1, so it never reports pressed.
            flags = item.button >= 0 && app->core.Buttons()[item.button].pressed
                        ? STATE_SYSTEM_PRESSED
                        : 0;
            break;
        }
    }
    SetChild(state, flags);
    return S_OK;
}

HRESULT AccessibleWindow::get_accHelp(VARIANT child, BSTR* help) {
    *help = nullptr;
    int index = 0;
    const HRESULT found = Find(child, index);
    return FAILED(found) ? found : DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleWindow::get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) {
    *file = nullptr;
    *topic = 0;
    int index = 0;
    const HRESULT found = Find(child, index);
    return FAILED(found) ? found : DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleWindow::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    *shortcut = nullptr;
    int index = 0;
    const HRESULT found = Find(child, index);
    return FAILED(found) ? found : DISP_E_MEMBERNOTFOUND;
}

// With the keyboard, the calculator's focus is its display, whose value the keys change;
// in the note window it is the note text.
HRESULT AccessibleWindow::get_accFocus(VARIANT* child) {
    VariantInit(child);
    if (!app) {
        return CO_E_OBJNOTCONNECTED;
    }
    // Focus on the main window maps to the display's id, which is CHILDID_SELF when no display is
    // shown. Focus on the note pane maps to the last id, because the note text is added last.
    // Focus anywhere else answers S_FALSE.
    const HWND focus = GetFocus();
    if (focus == window) {
        SetChild(child, DisplayChildId(*app));
        return S_OK;
    }
    if (focus && focus == app->notes.PaneWindow()) {
        SetChild(child, static_cast<LONG>(AccessibleItems(app->core).size()));
        return S_OK;
    }
    return S_FALSE;
}

HRESULT AccessibleWindow::get_accSelection(VARIANT* children) {
    VariantInit(children);
    // Nothing here is ever selected; the only failure is a disconnected object.
    return app ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleWindow::get_accDefaultAction(VARIANT child, BSTR* action) {
    *action = nullptr;
    int index = 0;
    if (const HRESULT found = Find(child, index); FAILED(found)) {
        return found;
    }
    // The window itself has no default action. The display and the note text also have actionId 0,
    // so all three report DISP_E_MEMBERNOTFOUND.
    const int id = index < 0 ? 0 : AccessibleItems(app->core)[index].actionId;
    return id ? ReturnText(LoadText(app->hInstance, id), action) : DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleWindow::accSelect(LONG, VARIANT child) {
    int index = 0;
    const HRESULT found = Find(child, index);
    return FAILED(found) ? found : DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleWindow::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                      VARIANT child) {
    *left = *top = *width = *height = 0;
    int index = 0;
    if (const HRESULT found = Find(child, index); FAILED(found)) {
        return found;
    }
    // The window itself is its client area in screen pixels. Items are stored in art pixels, so
    // they are scaled and then offset by the client's screen corner. For example, at scale 2 with
    // the corner at x 300, an item at left 10 and width 20 gives left 320 and width 40.
    RECT client{};
    GetClientRect(window, &client);
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    if (index < 0) {
        *left = corner.x;
        *top = corner.y;
        *width = client.right;
        *height = client.bottom;
        return S_OK;
    }
    const AccessibleItem item = AccessibleItems(app->core)[index];
    const int scale = app->Scale();
    *left = corner.x + item.left * scale;
    *top = corner.y + item.top * scale;
    *width = item.width * scale;
    *height = item.height * scale;
    return S_OK;
}

HRESULT AccessibleWindow::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
    VariantInit(end);
    int index = 0;
    if (const HRESULT found = Find(start, index); FAILED(found)) {
        return found;
    }
    // FIRSTCHILD and LASTCHILD work only from the window itself, and NEXT and PREVIOUS only
    // between children; to = 0 means no answer. With 5 items, NEXT from id 3 gives 4 and PREVIOUS
    // gives 2. NEXT from id 5 computes 6, which is out of range and answers S_FALSE.
    const LONG count = static_cast<LONG>(AccessibleItems(app->core).size());
    const LONG from = index + 1;
    LONG to = 0;
    switch (direction) {
    case NAVDIR_FIRSTCHILD: to = index < 0 ? 1 : 0; break;
    case NAVDIR_LASTCHILD: to = index < 0 ? count : 0; break;
    case NAVDIR_NEXT: to = index < 0 ? 0 : from + 1; break;
    case NAVDIR_PREVIOUS: to = index < 0 ? 0 : from - 1; break;
    default: return DISP_E_MEMBERNOTFOUND;
    }
    if (to < 1 || to > count) {
        return S_FALSE;
    }
    SetChild(end, to);
    return S_OK;
}

HRESULT AccessibleWindow::accHitTest(LONG x, LONG y, VARIANT* child) {
    VariantInit(child);
    if (!app) {
        return CO_E_OBJNOTCONNECTED;
    }
    POINT p{x, y};
    // Points outside the client area answer S_FALSE. Inside it, the point is converted to art
    // pixels and tested against each item's half-open rectangle in item order, so the first match
    // wins. A point that lands on no item reports the window itself.
    ScreenToClient(window, &p);
    RECT client{};
    GetClientRect(window, &client);
    if (!PtInRect(&client, p)) {
        return S_FALSE;
    }
    const int artX = ToDesignPixels(p.x, app->Scale());
    const int artY = ToDesignPixels(p.y, app->Scale());
    const std::vector<AccessibleItem> items = AccessibleItems(app->core);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const AccessibleItem& item = items[i];
        if (artX >= item.left && artX < item.left + item.width && artY >= item.top &&
            artY < item.top + item.height) {
            SetChild(child, static_cast<LONG>(i + 1));
            return S_OK;
        }
    }
    SetChild(child, CHILDID_SELF);
    return S_OK;
}

HRESULT AccessibleWindow::accDoDefaultAction(VARIANT child) {
    int index = 0;
    if (const HRESULT found = Find(child, index); FAILED(found)) {
        return found;
    }
    // The window itself and items with actionId 0 (the display and the note text) have nothing to
    // do. Every other item hands its button index to the app, which is -1 for the folded button.
    if (index < 0) {
        return DISP_E_MEMBERNOTFOUND;
    }
    const AccessibleItem item = AccessibleItems(app->core)[index];
    if (!item.actionId) {
        return DISP_E_MEMBERNOTFOUND;
    }
    app->PressForScreenReader(item.button);
    return S_OK;
}

// Names and values cannot be set through this object.
HRESULT AccessibleWindow::put_accName(VARIANT, BSTR) {
    return E_NOTIMPL;
}

HRESULT AccessibleWindow::put_accValue(VARIANT, BSTR) {
    return E_NOTIMPL;
}
