/*
 * Copies text byte by byte, putting a CR before each LF.
 */
#include "installer/line_breaks.h"

AnsiString ExpandLineBreaks(const AnsiString& text) {
    AnsiString expanded;
    for (char c : text.view()) {
        if (c == '\n') {
            expanded += '\r';
        }
        expanded += c;
    }
    return expanded;
}
