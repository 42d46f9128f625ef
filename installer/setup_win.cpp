// The installer's application object; app_entry_win.cpp runs it.
#include "installer/installer_app_win.h"

namespace {
InstallerApp theApp;
}
