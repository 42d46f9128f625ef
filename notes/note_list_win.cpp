// The stored notes: the list that opens one, and the rename dialog.
#include "notes/note_pad_win.h"

#include "compat/pocket_shell.h"
#include "compat/wide_text_win.h"
#include "notes/note_file_win.h"
#include "notes/note_messages_win.h"
#include "notes/note_naming.h"
#include "resources/resource.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr COLORREF NoteListColor = 0xFFF0C8;
// Room kept free around the list: from the left and right edges of the visible desktop, and
// above its bottom (more when the soft keyboard is down, over its button bar).
constexpr int ListLeftGap = 20;
constexpr int ListRightGap = 10;
constexpr int ListBottomGap = 10;
constexpr int KeyboardBarHeight = 26;

constexpr UINT_PTR RenameKeyboardTimer = 100;
constexpr UINT RenameKeyboardPeriod = 500;
constexpr int RenameTextCapacity = 200;

INT_PTR CALLBACK RenameNoteDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

std::wstring Trimmed(const std::wstring& text) {
    const std::size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

// Where the list may lie: the visible desktop without the margins, which grow with the
// screen's scale.
RECT NoteListBounds(int scale) {
    RECT bounds{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &bounds, 0);
    int extra = 0;
    SIPINFO sip{};
    sip.cbSize = sizeof sip;
    if (SHSipInfo(SPI_GETSIPINFO, 0, &sip, 0)) {
        bounds = sip.rcVisibleDesktop;
        extra = (sip.fdwFlags & SIPF_ON) ? 0 : KeyboardBarHeight;
    }
    bounds.left += ListLeftGap * scale;
    bounds.right -= ListRightGap * scale;
    bounds.bottom -= (extra + ListBottomGap) * scale;
    return bounds;
}

} // namespace

void NotePad::ShowNoteList() {
    const FocusHold hold(*this);
    listedNotes.Start({});
    std::uint32_t nextData = FirstNoteData;
    if (EnumerateNotes(WideString(keeper->NoteFolder(false)), list, nextData) > 0) {
        MarkOpenNote();
        const RECT bounds = NoteListBounds(list.ScreenScale());
        const POINT at = host.NoteListPlace();
        list.SetBackColor(NoteListColor);
        const std::uint32_t data = list.ShowModal(window, at.x, at.y, &bounds);
        if (data >= FirstNoteData && list.FindItemByData(data) &&
            data - FirstNoteData < listedNotes.Count()) {
            const std::u16string path = listedNotes.Path(data - FirstNoteData);
            keeper->Open(path);
            host.ShowNoteWindow();
        }
    }
    list.Clear();
    listedNotes.Start({});
}

void NotePad::MarkOpenNote() {
    for (std::size_t i = 0; i < listedNotes.Count(); ++i) {
        const std::u16string listed = listedNotes.Path(i);
        // File names are told apart without regard to case.
        if (CompareStringOrdinal(Wide(listed), -1, Wide(keeper->NotePath()), -1, TRUE) ==
            CSTR_EQUAL) {
            list.MarkItem(list.FindItemByData(FirstNoteData + static_cast<std::uint32_t>(i)));
            return;
        }
    }
}

void NotePad::RenameNote() {
    // The note's name, or the name it would be saved under; the dialog gives back the new.
    std::wstring text = WideString(keeper->CurrentTitle());
    text.resize(std::min<std::size_t>(text.size(), RenameTextCapacity - 1));

    const FocusHold hold(*this);
    const INT_PTR result = [&]() -> INT_PTR {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(IDD_RENAME_NOTE), RT_DIALOG);
        HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
        if (!loaded) {
            return -1;
        }
        return DialogBoxIndirectParamW(instance,
                                       static_cast<const DLGTEMPLATE*>(LockResource(loaded)),
                                       window, RenameNoteDlgProc, reinterpret_cast<LPARAM>(&text));
    }();
    if (savedFocus) {
        SetFocus(savedFocus);
    }
    const std::wstring name = Trimmed(text);
    if (result != IDOK || name.empty()) {
        return;
    }
    keeper->Rename(U16(name));
}

namespace {

// The dialog edits the text whose address it was given.
INT_PTR CALLBACK RenameNoteDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* text = reinterpret_cast<std::wstring*>(GetWindowLongPtrW(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        text = reinterpret_cast<std::wstring*>(lParam);
        SetWindowLongPtrW(dlg, DWLP_USER, lParam);
        SetTimer(dlg, RenameKeyboardTimer, RenameKeyboardPeriod, nullptr);
        // Typing stops at the longest name a note is given, or at the name shown when that
        // is longer, so that the name read back is never cut.
        SendDlgItemMessageW(dlg, IDC_RENAME_NAME, EM_LIMITTEXT,
                            std::max<std::size_t>(NoteNameLength, text->size()), 0);
        SetDlgItemTextW(dlg, IDC_RENAME_NAME, text->c_str());
        SetFocus(GetDlgItem(dlg, IDC_RENAME_NAME));
        SendDlgItemMessageW(dlg, IDC_RENAME_NAME, EM_SETSEL, 0, -1);
        SHSipPreference(dlg, SIP_UP);
        // FALSE keeps the focus and the selection just given to the name.
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            KillTimer(dlg, RenameKeyboardTimer);
            wchar_t typed[RenameTextCapacity] = {};
            GetDlgItemTextW(dlg, IDC_RENAME_NAME, typed, RenameTextCapacity);
            *text = typed;
            EndDialog(dlg, IDOK);
            SHSipPreference(dlg, SIP_DOWN);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            KillTimer(dlg, RenameKeyboardTimer);
            EndDialog(dlg, IDCANCEL);
            SHSipPreference(dlg, SIP_DOWN);
            return TRUE;
        }
        return FALSE;
    case WM_TIMER: SHSipPreference(dlg, SIP_UP); return TRUE;
    default: return FALSE;
    }
}

} // namespace
