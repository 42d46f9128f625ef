// Entry point of a program built on Application: runs the one global application object.
#include "installer/application_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    Application* app = Application::Current();
    return app != nullptr ? app->Run() : 1;
}
