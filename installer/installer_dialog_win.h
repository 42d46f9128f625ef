#pragma once
// The installer's one dialog: banner, product description, Install and Cancel.
#include "installer/dialog_win.h"

class InstallerDialog : public Dialog {
public:
    InstallerDialog();

    // Icon 3400 at its large size: task switcher, minimized dialog, drag image. Both
    // icons are shared resources of the system and are not destroyed here.
    HICON appIcon;
    // The icon's own 16-pixel image for the caption, sharper than appIcon scaled down.
    HICON smallIcon;

protected:
    std::span<const MessageEntry> MessageMap() const override;
    BOOL OnInitDialog() override;
    // Install: hands Tallypad.ini to the application manager and waits for it. On
    // failure explains why and shows the dialog again, so the user can retry or cancel.
    void OnOK() override;

private:
    INT_PTR OnPaint(WPARAM, LPARAM);
    INT_PTR OnQueryDragIcon(WPARAM, LPARAM);
};
