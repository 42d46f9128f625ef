#include "installer/ansi_string.h"

#include <windows.h>

bool AnsiString::LoadText(unsigned id) {
    text.clear();
    // With a zero buffer size LoadStringW hands out a pointer to the resource itself, so
    // entries of any length load whole.
    const wchar_t* entry = nullptr;
    const int units =
        LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<wchar_t*>(&entry), 0);
    if (units <= 0 || entry == nullptr) {
        return false;
    }
    const int bytes = WideCharToMultiByte(CP_ACP, 0, entry, units, nullptr, 0, nullptr, nullptr);
    text.resize(static_cast<std::size_t>(bytes));
    WideCharToMultiByte(CP_ACP, 0, entry, units, text.data(), bytes, nullptr, nullptr);
    return true;
}
