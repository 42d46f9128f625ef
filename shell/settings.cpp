#include "shell/settings.h"

#include <algorithm>
#include <cstdint>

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

// Stored values may be anything a 32-bit number holds, so every sum is taken in 64 bits and
// the result brought back into the 32-bit range.
using Wide = std::int64_t;

std::int32_t Narrow(Wide value) {
    return static_cast<std::int32_t>(std::clamp<Wide>(value, INT32_MIN, INT32_MAX));
}

// Lower bound first, then the upper bound, so the upper bound wins when they cross.
void Bound(std::int32_t& value, Wide lowest, Wide highest) {
    value = Narrow(std::min(std::max<Wide>(value, lowest), highest));
}

// The note window is never smaller than the calculator, nor larger than the work area
// unless the work area is smaller than the calculator.
void BoundSize(std::int32_t& size, Wide smallest, Wide areaSize) {
    size = Narrow(std::max(std::min<Wide>(size, areaSize), smallest));
}

} // namespace

void ClampToWorkArea(Settings& s, const WorkArea& area, int scale) {
    const Wide k = scale;
    BoundSize(s.NoteSizeX, CalcWidth, (Wide{area.right} - area.left) / k);
    BoundSize(s.NoteSizeY, CalcHeight, (Wide{area.bottom} - area.top) / k);
    Bound(s.MinimizedPosY, area.top, Wide{area.bottom} - FoldedHeight * k);
    Bound(s.MinimizedPosX, area.left, Wide{area.right} - FoldedWidth * k);
    s.MaxPosCalcY = TopWithinWorkArea(s.MaxPosCalcY, area, scale);
    s.MaxPosCalcX = LeftWithinWorkArea(s.MaxPosCalcX, CalcWidth * scale, area, scale);
    s.MaxPosNoteY = TopWithinWorkArea(s.MaxPosNoteY, area, scale);
    s.MaxPosNoteX = LeftWithinWorkArea(s.MaxPosNoteX, Narrow(s.NoteSizeX * k), area, scale);
}

void DropUnknownChoices(Settings& s) {
    if (s.PenMode != 0 && s.PenMode != 1) {
        s.PenMode = Settings{}.PenMode;
    }
}
