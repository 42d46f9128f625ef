#pragma once
#include "installer/ansi_string.h"

// Returns `text` with every LF (0x0A) turned into CR LF, as a multi-line edit control
// needs. Every other byte is kept as it is, a CR included, so an existing CR LF becomes
// CR CR LF.
AnsiString ExpandLineBreaks(const AnsiString& text);
