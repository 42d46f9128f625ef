#include "shell/settings_store_win.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

// A value of exactly four bytes is taken as raw bytes, whatever its stored type; a shorter
// one (an empty value included) would only fill part of the number, and is ignored.
void ReadNumber(HKEY key, const NumberSetting& setting, Settings& settings) {
    std::int32_t value = 0;
    DWORD size = sizeof value;
    if (RegQueryValueExW(key, setting.name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value),
                         &size) == ERROR_SUCCESS &&
        size == sizeof value) {
        settings.*setting.field = value;
    }
}

// A text is taken when it is a string that fits the field with its terminating zero, which
// the stored value may lack. A value of no bytes at all is no text and is ignored.
void ReadText(HKEY key, const TextSetting& setting, Settings& settings) {
    std::vector<wchar_t> text(setting.capacity + 1, L'\0');
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(setting.capacity * sizeof(wchar_t));
    if (RegQueryValueExW(key, setting.name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                         &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ) || size == 0) {
        return;
    }
    const std::size_t length = wcsnlen(text.data(), size / sizeof(wchar_t));
    if (length >= setting.capacity) {
        return;
    }
    wchar_t* field = setting.buffer(settings);
    std::memcpy(field, text.data(), length * sizeof(wchar_t));
    field[length] = L'\0';
}

HKEY CreateSettingsKey() {
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, SettingsKeyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        &disposition) != ERROR_SUCCESS) {
        return nullptr;
    }
    return key;
}

void WriteNumber(HKEY key, const wchar_t* name, std::int32_t value) {
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

} // namespace

void LoadSettings(Settings& settings) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, SettingsKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return;
    }
    for (const NumberSetting& setting : NumberSettings) {
        ReadNumber(key, setting, settings);
    }
    for (const TextSetting& setting : TextSettings) {
        ReadText(key, setting, settings);
    }
    RegCloseKey(key);
}

void SaveSettings(const Settings& settings) {
    HKEY key = CreateSettingsKey();
    if (!key) {
        return;
    }
    for (const NumberSetting& setting : NumberSettings) {
        WriteNumber(key, setting.name, settings.*setting.field);
    }
    for (const TextSetting& setting : TextSettings) {
        const wchar_t* text = setting.text(settings);
        const DWORD bytes =
            static_cast<DWORD>((wcsnlen(text, setting.capacity - 1) + 1) * sizeof(wchar_t));
        RegSetValueExW(key, setting.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes);
    }
    RegCloseKey(key);
}

void SaveCalcMode(const Settings& settings) {
    HKEY key = CreateSettingsKey();
    if (!key) {
        return;
    }
    WriteNumber(key, L"CalcMode", settings.CalcMode);
    RegCloseKey(key);
}

namespace {

class RegistrySettingsStore final : public SettingsStore {
public:
    void Load(Settings& settings) override { LoadSettings(settings); }
    void Save(const Settings& settings) override { SaveSettings(settings); }
    void SaveCalcMode(const Settings& settings) override { ::SaveCalcMode(settings); }
};

} // namespace

SettingsStore& RegistrySettings() {
    static RegistrySettingsStore store;
    return store;
}

WorkArea SystemWorkArea() {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return {area.left, area.top, area.right, area.bottom};
}
