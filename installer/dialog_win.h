#pragma once
// Base of a modal dialog made from a dialog template. Derived classes override the
// virtual hooks (OnInitDialog, OnOK, OnCancel) and list any other messages they handle
// in their MessageMap; everything else goes to the system's dialog handling.
#include <windows.h>

#include <span>

class Dialog {
public:
    Dialog(UINT templateId, HWND parent);
    virtual ~Dialog() = default;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Shows the dialog and runs its modal loop; the value given to EndDialog, or -1 when
    // the dialog could not be created.
    INT_PTR DoModal();
    void EndDialog(INT_PTR result);

    // The dialog's window while it exists, else nullptr.
    HWND Handle() const { return window; }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(window, id); }

protected:
    // A message handler. Its result is the dialog procedure's: FALSE leaves the message
    // to the system, anything else is the message's answer.
    using Handler = INT_PTR (Dialog::*)(WPARAM, LPARAM);
    struct MessageEntry {
        UINT message;
        Handler handler;
    };
    template <class Derived> static Handler Bind(INT_PTR (Derived::*handler)(WPARAM, LPARAM)) {
        return static_cast<Handler>(handler);
    }
    virtual std::span<const MessageEntry> MessageMap() const { return {}; }

    // Called once the controls exist. This one centres a dialog without a parent on the
    // screen's work area. Returns TRUE to give the focus to the first tab stop.
    virtual BOOL OnInitDialog();
    // The default button (IDOK) or Enter: ends the dialog with IDOK.
    virtual void OnOK();
    // The Cancel button (IDCANCEL), Escape or the system menu's Close: ends with IDCANCEL.
    virtual void OnCancel();

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnCommand(WPARAM wParam);
    INT_PTR OnControlColor(WPARAM wParam);
    void CentreOnWorkArea();

    UINT templateId;
    HWND parent;
    HWND window = nullptr;
};
