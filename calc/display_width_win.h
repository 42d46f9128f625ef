#pragma once
// Display text measurement in the display font, for CalcEngine::textWidth.
#include "calc/calc_engine.h"

#include <windows.h>

// Measures with `font`, which the caller keeps alive for as long as the function is used.
TextWidthFunction DisplayFontWidth(HFONT font);
