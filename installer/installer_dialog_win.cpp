/*
 * Sets the dialog's two icons and fills its description box, runs the install on OK, and draws the
 * icon while the dialog is minimized. OnOK hides the dialog while RunAppManager works, and shows
 * it again with the failure text when one comes back. The message map sends paint and drag-icon
 * queries to the two handlers.
 */
#include "installer/installer_dialog_win.h"

#include "installer/ansi_string.h"
#include "installer/app_manager_win.h"
#include "installer/line_breaks.h"
#include "installer/message_box_win.h"
#include "installer/resource_ids.h"

InstallerDialog::InstallerDialog()
    : Dialog(IDD_INSTALLER, nullptr),
      appIcon(LoadIconA(GetModuleHandleW(nullptr), MAKEINTRESOURCEA(IDI_SETUP))),
      smallIcon(static_cast<HICON>(
          LoadImageA(GetModuleHandleW(nullptr), MAKEINTRESOURCEA(IDI_SETUP), IMAGE_ICON,
                     GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED))) {}

std::span<const Dialog::MessageEntry> InstallerDialog::MessageMap() const {
    static const MessageEntry entries[] = {
        {WM_PAINT, Bind(&InstallerDialog::OnPaint)},
        {WM_QUERYDRAGICON, Bind(&InstallerDialog::OnQueryDragIcon)},
    };
    return entries;
}

BOOL InstallerDialog::OnInitDialog() {
    Dialog::OnInitDialog();
    SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(appIcon));
    SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));

    // The description, then the entries that pad it, each loaded whole.
    AnsiString description;
    description.LoadText(IDS_DESCRIPTION);
    for (unsigned id = IDS_DESCRIPTION + 1; id <= IDS_DESCRIPTION_LAST; ++id) {
        AnsiString padding;
        padding.LoadText(id);
        description += padding;
    }
    // The edit control needs CR LF line breaks, so every bare LF from the joined strings is
    // expanded first.
    SetWindowTextA(GetDlgItem(IDC_DESCRIPTION), ExpandLineBreaks(description).c_str());
    return TRUE;
}

void InstallerDialog::OnOK() {
    // The dialog stays hidden while RunAppManager works; on success Dialog::OnOK ends it without
    // showing it again.
    ShowWindow(Handle(), SW_HIDE);
    const std::optional<AnsiString> failure = RunAppManager(GetModuleHandleW(nullptr));
    if (!failure) {
        Dialog::OnOK();
        return;
    }
    // mainWindow is this hidden dialog, so the message box is owned by it.
    ShowMessage(*failure, MB_OK);
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
}

INT_PTR InstallerDialog::OnPaint(WPARAM, LPARAM) {
    // Only a minimized dialog is drawn here; otherwise FALSE leaves the message unhandled.
    if (!IsIconic(Handle())) {
        return FALSE;
    }
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Handle(), &paint);
    SendMessageA(Handle(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client;
    GetClientRect(Handle(), &client);
    // Centres the icon, and the +1 rounds half a pixel up. Example: client 37 wide, icon 32 gives
    // (37 - 32 + 1) / 2 = 3.
    const int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc, x, y, appIcon);
    EndPaint(Handle(), &paint);
    return TRUE;
}

INT_PTR InstallerDialog::OnQueryDragIcon(WPARAM, LPARAM) {
    // The handle is the cursor image shown while the minimized window is dragged.
    return reinterpret_cast<INT_PTR>(appIcon);
}
