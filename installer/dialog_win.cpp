/*
 * Implements Dialog on top of DialogBoxParamW. DoModal passes this object as the init parameter,
 * and DialogProc stores it in the window's user data on WM_INITDIALOG and sends every later
 * message to Dispatch. Dispatch first searches the derived class's MessageMap, then falls back to
 * the built-in handling of init, OK and Cancel clicks, and colour messages, whose colours come
 * from the current Application.
 */
#include "installer/dialog_win.h"

#include "installer/application_win.h"

Dialog::Dialog(UINT templateId, HWND parent) : templateId(templateId), parent(parent) {}

INT_PTR Dialog::DoModal() {
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), parent,
                           DialogProc, reinterpret_cast<LPARAM>(this));
}

void Dialog::EndDialog(INT_PTR result) {
    ::EndDialog(window, result);
}

INT_PTR CALLBACK Dialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that arrive before WM_INITDIALOG find no pointer yet and are left to the system.
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<Dialog*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
        dialog->window = window;
    }
    auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (dialog == nullptr) {
        return FALSE;
    }
    const INT_PTR result = dialog->Dispatch(message, wParam, lParam);
    // Cleared after the window's last message, so Handle() then returns nullptr and no later
    // message can reach the object.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        dialog->window = nullptr;
    }
    return result;
}

INT_PTR Dialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    // A map entry takes precedence over the built-in handling of the same message, and the first
    // matching entry is used.
    for (const MessageEntry& entry : MessageMap()) {
        if (entry.message == message) {
            return (this->*entry.handler)(wParam, lParam);
        }
    }
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog();
    case WM_COMMAND: return OnCommand(wParam);
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: return OnControlColor(wParam);
    default: return FALSE;
    }
}

INT_PTR Dialog::OnCommand(WPARAM wParam) {
    // Enter and Escape arrive with notification code 0, which is BN_CLICKED, so they pass this
    // test as well.
    if (HIWORD(wParam) != BN_CLICKED) {
        return FALSE;
    }
    switch (LOWORD(wParam)) {
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: OnCancel(); return TRUE;
    default: return FALSE;
    }
}

INT_PTR Dialog::OnControlColor(WPARAM wParam) {
    const Application* app = Application::Current();
    if (app == nullptr || app->DialogBrush() == nullptr) {
        return FALSE;
    }
    HDC dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, app->DialogTextColor());
    SetBkColor(dc, app->DialogBackground());
    // Returning the brush makes the system paint the background with it; when no colours were set,
    // FALSE keeps the system defaults.
    return reinterpret_cast<INT_PTR>(app->DialogBrush());
}

BOOL Dialog::OnInitDialog() {
    if (parent == nullptr) {
        CentreOnWorkArea();
    }
    return TRUE;
}

void Dialog::OnOK() {
    EndDialog(IDOK);
}

void Dialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void Dialog::CentreOnWorkArea() {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT frame{};
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int x = area.left + (area.right - area.left - width) / 2;
    const int y = area.top + (area.bottom - area.top - height) / 2;
    // Clamped to the work area's top-left, so a dialog bigger than the area keeps its title bar
    // reachable; for an area 1000 wide and a dialog 1200 wide, x is -100 and becomes 0.
    SetWindowPos(window, nullptr, x > area.left ? x : area.left, y > area.top ? y : area.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
