/*
 * Reads the hot key from the user's settings key, writing the default there when the value cannot
 * be read, registers it for a window with key repeat suppressed, and names it from the keyboard
 * layout. Name reflects the key only after Register has run. The destructor unregisters only when
 * registration succeeded and the window still exists.
 */
#include "shell/hot_key_win.h"

#include "shell/settings_store_win.h"

namespace {

constexpr wchar_t HotKeyValue[] = L"HotKey";

std::uint32_t StoredHotKey() {
    DWORD value = 0;
    DWORD size = sizeof value;
    // RRF_RT_REG_DWORD makes a value of any other type fail as well, so that value is overwritten
    // with the default.
    if (RegGetValueW(HKEY_CURRENT_USER, SettingsKeyPath, HotKeyValue, RRF_RT_REG_DWORD, nullptr,
                     &value, &size) == ERROR_SUCCESS) {
        return value;
    }
    value = DefaultHotKey;
    HKEY key = nullptr;
    // A failure to create the key or write the value is ignored, and the default is still
    // returned.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, SettingsKeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) == ERROR_SUCCESS) {
        RegSetValueExW(key, HotKeyValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof value);
        RegCloseKey(key);
    }
    return value;
}

// The keyboard's own name of a key, in the user's language.
std::wstring KeyName(UINT virtualKey) {
    LONG scanCode = static_cast<LONG>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    wchar_t name[64] = {};
    // GetKeyNameTextW takes the scan code in bits 16 to 23; a key with no scan code falls back to
    // its hex code, e.g. virtual key 5 gives "0x05".
    if (scanCode && GetKeyNameTextW(scanCode << 16, name, 64) > 0) {
        return name;
    }
    wchar_t code[16];
    swprintf(code, 16, L"0x%02X", virtualKey);
    return code;
}

} // namespace

HotKey::~HotKey() {
    if (owner && IsWindow(owner)) {
        UnregisterHotKey(owner, HotKeyId);
    }
}

bool HotKey::Register(HWND window) {
    choice = DecodeHotKey(StoredHotKey());
    // A stored 0 turns the hot key off; that counts as success and leaves owner null.
    if (!choice.virtualKey) {
        return true;
    }
    // MOD_NOREPEAT makes a held combination send one WM_HOTKEY rather than repeats.
    if (!RegisterHotKey(window, HotKeyId, choice.modifiers | MOD_NOREPEAT, choice.virtualKey)) {
        return false;
    }
    // owner is set only on success, so the destructor unregisters only what was registered.
    owner = window;
    return true;
}

std::wstring HotKey::Name() const {
    constexpr struct {
        unsigned modifier;
        UINT key;
    } Modifiers[] = {
        {MOD_CONTROL, VK_CONTROL}, {MOD_ALT, VK_MENU}, {MOD_SHIFT, VK_SHIFT}, {MOD_WIN, VK_LWIN}};
    std::wstring name;
    // Modifiers are named in Ctrl, Alt, Shift, Windows order whatever their bit order, e.g.
    // modifiers 7 gives Ctrl, Alt and Shift, each followed by "+".
    for (const auto& m : Modifiers) {
        if (choice.modifiers & m.modifier) {
            name += KeyName(m.key) + L"+";
        }
    }
    return name + KeyName(choice.virtualKey);
}
