#pragma once
// The settings in the current user's registry key "Software\Quorvane\Flipsum". Every
// failure is silent and leaves the fields in memory as they were.
#include "shell/settings_store.h"

constexpr wchar_t SettingsKeyPath[] = L"Software\\Quorvane\\Flipsum";

// Overwrites each field for which the key holds a usable value.
void LoadSettings(Settings& settings);
// Writes all sixteen values, creating the key when needed.
void SaveSettings(const Settings& settings);
// Writes only "CalcMode".
void SaveCalcMode(const Settings& settings);

// The store above, as the application core uses it.
SettingsStore& RegistrySettings();

// The screen's work area as the system reports it.
WorkArea SystemWorkArea();
