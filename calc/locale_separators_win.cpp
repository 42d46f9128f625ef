/*
 * Reads a locale item of the current user's default locale through GetLocaleInfoW into the
 * char16_t buffer.
 */
#include "calc/locale_separators.h"

#include <windows.h>

int ReadUserLocaleText(int item, char16_t* buffer, int capacity) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    return GetLocaleInfoW(LOCALE_USER_DEFAULT, static_cast<LCTYPE>(item),
                          reinterpret_cast<wchar_t*>(buffer), capacity);
}
