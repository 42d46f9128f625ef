#pragma once
// Where the settings live between runs: the registry in the program, memory in tests.
#include "shell/settings.h"

class SettingsStore {
public:
    // Overwrites each field for which the store holds a usable value.
    virtual void Load(Settings& settings) = 0;
    // Writes all sixteen values.
    virtual void Save(const Settings& settings) = 0;
    // Writes only "CalcMode".
    virtual void SaveCalcMode(const Settings& settings) = 0;

protected:
    ~SettingsStore() = default;
};
