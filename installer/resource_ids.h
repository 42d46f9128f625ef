#pragma once
// Resource ids of the installer, shared by setup.rc and the code.
#define IDD_INSTALLER 3000
#define IDC_DESCRIPTION 3500
#define IDI_SETUP 3400
#define IDB_BANNER 102
// String 2 is the product description; strings 3 to 10 follow it in the description box.
#define IDS_DESCRIPTION 2
#define IDS_DESCRIPTION_LAST 10
