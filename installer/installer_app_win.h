#pragma once
#include "installer/application_win.h"

// The installer program: shows the installer dialog once and ends with it.
class InstallerApp : public Application {
public:
    bool InitInstance() override;
};
