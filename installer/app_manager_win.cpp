#include "installer/app_manager_win.h"

#include "installer/install_command.h"

#include <vector>

namespace {

// The system's description of an error code, with its own line break; empty when the
// system has none.
AnsiString SystemErrorText(DWORD code) {
    char* text = nullptr;
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM,
                                        nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                        reinterpret_cast<char*>(&text), 0, nullptr);
    AnsiString result;
    if (length != 0 && text != nullptr) {
        result = AnsiString(std::string_view(text, length));
    }
    LocalFree(text);
    return result;
}

AnsiString CantRunMessage(DWORD code) {
    AnsiString message(CantRunAppManagerText);
    message += SystemErrorText(code);
    return message;
}

// The default value of the application manager's App Paths key, as text of at most
// InstallBufferSize bytes. Registry calls return their error instead of setting the
// thread's last error, so the code is passed back for the message.
LSTATUS ReadAppManagerPath(AnsiString& path) {
    HKEY key = nullptr;
    LSTATUS status = RegOpenKeyExA(HKEY_LOCAL_MACHINE, AppManagerKey, 0, KEY_READ, &key);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    // One byte more than is read: a value stored without its NUL still ends in one.
    char value[InstallBufferSize + 1] = {};
    DWORD size = InstallBufferSize;
    status =
        RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    if (status == ERROR_SUCCESS) {
        path = AnsiString(value);
    }
    return status;
}

// The full path of `module`, however long, so that a long one is refused whole rather
// than used cut short.
AnsiString ModulePath(HINSTANCE module) {
    std::vector<char> path(InstallBufferSize);
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(module, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            return AnsiString(std::string_view(path.data(), length));
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

std::optional<AnsiString> RunAppManager(HINSTANCE installer) {
    AnsiString appManager;
    if (const LSTATUS status = ReadAppManagerPath(appManager); status != ERROR_SUCCESS) {
        return CantRunMessage(static_cast<DWORD>(status));
    }
    const AnsiString line = BuildInstallCommandLine(appManager, ModulePath(installer));
    if (!FitsInstallBuffer(line)) {
        return CommandLineTooLongMessage(line.length());
    }
    // CreateProcessA may write into its command line.
    char commandLine[InstallBufferSize] = {};
    line.view().copy(commandLine, line.length());

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return CantRunMessage(GetLastError());
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return std::nullopt;
}
