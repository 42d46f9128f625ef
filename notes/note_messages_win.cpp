/*
 * Builds and shows the program's messages: string table texts filled by hand from values, the
 * system's description of an error code, and message boxes that tell or ask.
 */
#include "notes/note_messages_win.h"

#include "resources/resource.h"

std::wstring NoteText(UINT id, const std::vector<std::wstring>& values) {
    wchar_t buffer[400] = {};
    LoadStringW(GetModuleHandleW(nullptr), id, buffer, 400);
    // Filled by hand rather than by a formatting function, so that a "%" in a note's name
    // or in a system text is only ever text.
    std::wstring text;
    const std::wstring pattern(buffer);
    auto value = values.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Each "%s" takes the next value; once the values run out, a remaining "%s" is copied as
        // it stands, so "%s and %s" with the one value "a" gives "a and %s".
        if (pattern.compare(i, 2, L"%s") == 0 && value != values.end()) {
            text += *value++;
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::wstring SystemErrorText(DWORD error) {
    wchar_t buffer[300] = {};
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, buffer, 300, nullptr);
    std::wstring text(buffer, length);
    // The system text's closing line break is cut; an empty result, including a failed lookup
    // whose length is zero, gets the wording below.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
        text.pop_back();
    }
    return text.empty() ? L"The system has no description of this error (code " +
                              std::to_wstring(error) + L")."
                        : text;
}

void TellUser(HWND owner, const std::wstring& text) {
    MessageBoxW(owner, text.c_str(), AppCaption, MB_ICONEXCLAMATION | MB_OK);
}

bool AskUser(HWND owner, const std::wstring& text) {
    return MessageBoxW(owner, text.c_str(), AppCaption,
                       MB_ICONEXCLAMATION | MB_YESNO | MB_DEFBUTTON2) == IDYES;
}
