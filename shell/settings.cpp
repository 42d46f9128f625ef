#include "shell/settings.h"

#include <algorithm>

const std::array<NumberSetting, 14> NumberSettings = {{
    {L"HideMsg", &Settings::HideMsg},
    {L"CalcMode", &Settings::CalcMode},
    {L"Minimized", &Settings::Minimized},
    {L"NoteSizeX", &Settings::NoteSizeX},
    {L"NoteSizeY", &Settings::NoteSizeY},
    {L"MinimizedPosX", &Settings::MinimizedPosX},
    {L"MinimizedPosY", &Settings::MinimizedPosY},
    {L"MaxPosCalcX", &Settings::MaxPosCalcX},
    {L"MaxPosCalcY", &Settings::MaxPosCalcY},
    {L"MaxPosNoteX", &Settings::MaxPosNoteX},
    {L"MaxPosNoteY", &Settings::MaxPosNoteY},
    {L"NoteScale1", &Settings::NoteScale1},
    {L"NoteScale2", &Settings::NoteScale2},
    {L"PenMode", &Settings::PenMode},
}};

const std::array<TextSetting, 2> TextSettings = {{
    {L"NoteName", [](Settings& s) -> wchar_t* { return s.NoteName; },
     [](const Settings& s) -> const wchar_t* { return s.NoteName; }, NoteNameCapacity},
    {L"NoteDir", [](Settings& s) -> wchar_t* { return s.NoteDir; },
     [](const Settings& s) -> const wchar_t* { return s.NoteDir; }, NoteDirCapacity},
}};

namespace {

// Lower bound first, then the upper bound, so the upper bound wins when they cross.
void Bound(std::int32_t& value, int lowest, int highest) {
    value = std::min(std::max(value, lowest), highest);
}

// An open window keeps 10 pixels of its width on the screen at either side.
void BoundLeft(std::int32_t& left, int width, const WorkArea& area) {
    if (left + width - 10 < area.left) {
        left = area.left - width + 10;
    }
    left = std::min(left, area.right - 10);
}

} // namespace

void ClampToWorkArea(Settings& s, const WorkArea& area) {
    Bound(s.MinimizedPosY, area.top, area.bottom - 17);
    Bound(s.MinimizedPosX, area.left, area.right - 15);
    Bound(s.MaxPosCalcY, area.top - 6, area.bottom - 6);
    BoundLeft(s.MaxPosCalcX, 125, area);
    Bound(s.MaxPosNoteY, area.top - 6, area.bottom - 6);
    BoundLeft(s.MaxPosNoteX, s.NoteSizeX, area);
}
