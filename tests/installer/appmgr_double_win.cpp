// Stands in for the handheld application manager in tests: records the command line it
// was started with in CEAppMgr-record.txt beside itself, lingers a moment so that a
// caller that does not wait for it can be caught, then writes "finished".
#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string record = path;
    record.erase(record.find_last_of('\\') + 1);
    record += "CEAppMgr-record.txt";

    HANDLE file = CreateFileA(record.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 1;
    }
    DWORD written = 0;
    const std::string commandLine = std::string(GetCommandLineA()) + "\n";
    WriteFile(file, commandLine.data(), static_cast<DWORD>(commandLine.size()), &written, nullptr);
    FlushFileBuffers(file);
    Sleep(700);
    WriteFile(file, "finished\n", 9, &written, nullptr);
    CloseHandle(file);
    return 0;
}
