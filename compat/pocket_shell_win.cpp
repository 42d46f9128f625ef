/*
 * Implements the desktop versions of the handheld shell calls. The soft-keyboard calls do nothing,
 * or fail with ERROR_NOT_SUPPORTED. A shortcut is made by splitting the target into a program and
 * its arguments, then saving a shell link through COM.
 */
#include "compat/pocket_shell.h"

#include <objbase.h>
#include <shlobj.h>

#include <string>

BOOL SHSipPreference(HWND, SIPSTATE) {
    return TRUE;
}

BOOL SHSipInfo(UINT, UINT, void*, UINT) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
}

namespace {

// Splits `"C:\Program Files\x.exe" -a` into the program path and its arguments.
void SplitTarget(const wchar_t* target, std::wstring& program, std::wstring& arguments) {
    std::wstring text(target);
    std::size_t end;
    // A quoted path ends at the next quote; with no closing quote, the rest of the text is the
    // path. Example: "C:\a b\x.exe" -a gives the program C:\a b\x.exe and the arguments -a.
    if (!text.empty() && text[0] == L'"') {
        end = text.find(L'"', 1);
        program = text.substr(1, end == std::wstring::npos ? std::wstring::npos : end - 1);
        end = end == std::wstring::npos ? text.size() : end + 1;
    } else {
        // Unquoted, the path ends at the first space, so a path holding spaces must arrive quoted.
        end = text.find(L' ');
        if (end == std::wstring::npos) {
            end = text.size();
        }
        program = text.substr(0, end);
    }
    // Spaces between the program and its arguments are skipped; if nothing follows them, the
    // arguments are empty.
    std::size_t rest = text.find_first_not_of(L' ', end);
    arguments = rest == std::wstring::npos ? std::wstring() : text.substr(rest);
}

// Releases a COM interface pointer when it goes out of scope.
template <typename T> struct ComRef {
    T* p = nullptr;
    ~ComRef() {
        if (p) {
            p->Release();
        }
    }
};

} // namespace

BOOL SHCreateShortcut(const wchar_t* shortcutPath, const wchar_t* target) {
    std::wstring program, arguments;
    SplitTarget(target, program, arguments);

    // The code goes on whatever the result. A repeat initialisation (S_FALSE) also counts as
    // success and is balanced by CoUninitialize below.
    HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    bool written = false;
    {
        ComRef<IShellLinkW> link;
        ComRef<IPersistFile> file;
        if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IShellLinkW, reinterpret_cast<void**>(&link.p))) &&
            SUCCEEDED(link.p->SetPath(program.c_str())) &&
            SUCCEEDED(link.p->SetArguments(arguments.c_str())) &&
            SUCCEEDED(
                link.p->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.p)))) {
            written = SUCCEEDED(file.p->Save(shortcutPath, TRUE));
        }
    }
    if (SUCCEEDED(init)) {
        CoUninitialize();
    }
    return written ? TRUE : FALSE;
}
