#pragma once
// Single-byte text for the installer. The installer's Windows calls use the ANSI code
// page, so its text is kept as bytes, not UTF-16.
#include <cstddef>
#include <string>
#include <string_view>

class AnsiString {
public:
    AnsiString() = default;
    AnsiString(const char* text) : text(text) {}
    AnsiString(std::string_view text) : text(text) {}

    // Replaces the content with string-table entry `id` of the program, converted to the
    // ANSI code page. Returns false (and leaves the string empty) when there is no such
    // entry. Defined in the Windows build only.
    bool LoadText(unsigned id);

    AnsiString& operator+=(const AnsiString& tail) {
        text += tail.text;
        return *this;
    }
    AnsiString& operator+=(const char* tail) {
        text += tail;
        return *this;
    }
    AnsiString& operator+=(std::string_view tail) {
        text += tail;
        return *this;
    }
    AnsiString& operator+=(char c) {
        text += c;
        return *this;
    }

    const char* c_str() const { return text.c_str(); }
    std::size_t length() const { return text.size(); }
    bool empty() const { return text.empty(); }
    std::string_view view() const { return text; }
    bool operator==(const AnsiString&) const = default;

private:
    std::string text;
};
