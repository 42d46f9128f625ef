#pragma once
// The platform's text is UTF-16 in wchar_t, the portable code's UTF-16 in char16_t: the same
// code units under two type names, passed between the two here and nowhere else.
#include <string>
#include <string_view>

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t holds UTF-16 code units");

inline std::u16string_view AsU16(std::wstring_view text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}
inline std::u16string U16(std::wstring_view text) {
    return std::u16string(AsU16(text));
}
// A terminated buffer is taken up to its terminator, never as the whole array it may be.
inline std::u16string_view AsU16(const wchar_t* text) {
    return AsU16(std::wstring_view(text));
}
inline std::u16string U16(const wchar_t* text) {
    return U16(std::wstring_view(text));
}
inline std::wstring_view AsWide(std::u16string_view text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}
inline std::wstring WideString(std::u16string_view text) {
    return std::wstring(AsWide(text));
}
// The terminated platform text of a portable string, valid while the string is.
inline const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}
