/*
 * Unit checks for the note naming rules, with no window or real files involved. FirstLineName
 * turns a note's text into a title. SafeFileName and IsUsableNoteName decide what may become a
 * file name. IsPlausibleNoteFolder and IsOwnTemporaryName screen folders and leftover save files.
 * NewNotePath and NumberedNoteName pick the path a save will use. For those last two, a Folder
 * stands in for the disk and answers existence queries from a set of full paths.
 */
#include "notes/note_naming.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Each UTF-16 unit is narrowed to one char, so non-ASCII text prints garbled; the result only
// labels failure output.
std::string Narrow(const std::u16string& s) {
    return std::string(s.begin(), s.end());
}

// The lambda from Exists captures this, so a Folder must outlive every call of the function it
// hands out. The comparison is exact, so a path only counts as existing in the spelling stored in
// files.
struct Folder {
    std::set<std::u16string> files;
    FileExistsFn Exists() const {
        return [this](const std::u16string& path) { return files.count(path) > 0; };
    }
};

// The 35-digit line comes back as its first 32 units, so the cases assume NoteNameLength is 32.
// Only the first non-blank line counts, and an empty or all-blank text gives an empty name.
TEST(FirstLineName, SkipsLeadingBlankLinesAndTrimsSpaces) {
    struct Case {
        std::u16string text, name;
    } cases[] = {
        {u"  Shopping list  \r\nmilk", u"Shopping list"},
        {u"\r\n\r\n  \nPlans", u"Plans"},
        {u"", u""},
        {u"   \r\n  ", u""},
        {u"12345678901234567890123456789012345", u"12345678901234567890123456789012"},
        {u"a\nb", u"a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstLineName(c.text, NoteNameLength), c.name) << Narrow(c.text);
    }
}

// Forbidden characters, control characters and lone surrogates become '_'. Trailing dots and
// spaces are cut, so "..." leaves nothing. Device names are refused whole, giving an empty result,
// whatever their case and even with an extension. Longer lookalikes such as CONSOLE and COM10 pass
// unchanged.
TEST(SafeFileName, ReplacesForbiddenCharactersAndRefusesDeviceNames) {
    struct Case {
        std::u16string name, safe;
    } cases[] = {
        {u"Shopping list", u"Shopping list"},
        {u"Q3: what?", u"Q3_ what_"},
        {u"a/b\\c*d\"e<f>g|h", u"a_b_c_d_e_f_g_h"},
        {u"tab\there", u"tab_here"},
        {u"ends with dots...", u"ends with dots"},
        {u"ends with . . ", u"ends with"},
        {u"CON", u""},
        {u"nul", u""},
        {u"Com1", u""},
        {u"lpt9.txt", u""},
        {u"CONSOLE", u"CONSOLE"},
        {u"COM10", u"COM10"},
        {u"...", u""},
        // Half of a surrogate pair is no character a file name can hold; a whole pair is.
        {std::u16string(u"a") + char16_t(0xD800) + u"b", u"a_b"},
        {std::u16string(u"x") + char16_t(0xDC00), u"x_"},
        {u"pair \U0001F600", u"pair \U0001F600"},
        // Formatting that would make the name read as another one goes altogether.
        {u"invoice\u202Efdp.exe", u"invoicefdp.exe"},
        {u"\u2067left\u2069 \u200Fmark\u200E \u061C", u"left mark"},
        {u"c1\u0085 \u009Bend", u"c1 end"},
        {u"\u202A\u202B\u202C\u202D", u""},
        {u"kept \u00A0 and \u200D", u"kept \u00A0 and \u200D"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SafeFileName(c.name), c.safe) << Narrow(c.name);
    }
    // IsUsableNoteName judges a name as given rather than repairing it: a path part, a forbidden
    // character, a device name or an empty name each make it false.
    EXPECT_TRUE(IsUsableNoteName(u"Ideas"));
    EXPECT_FALSE(IsUsableNoteName(u"..\\Ideas"));
    EXPECT_FALSE(IsUsableNoteName(u"a?"));
    EXPECT_FALSE(IsUsableNoteName(u"PRN"));
    EXPECT_FALSE(IsUsableNoteName(u""));
}

// Only full paths pass, as a drive letter or a server plus share, with no empty, dot or
// device-name segment and no trailing backslash. The last two cases fix the limit: 3 +
// (MaxNoteFolder - 3) = MaxNoteFolder characters is accepted, and one more is refused.
TEST(IsPlausibleNoteFolder, FullPathsOfPlainNamesOnly) {
    struct Case {
        std::u16string folder;
        bool plausible;
    } cases[] = {
        {u"C:\\Users\\me\\Documents", true},
        {u"C:", true},
        {u"d:\\Notes", true},
        {u"\\\\server\\share\\Notes", true},
        {u"\\\\server\\share", true},
        {u"\\\\server", false},
        {u"", false},
        {u"Notes", false},
        {u"..\\..\\escaped", false},
        {u"C:Notes", false},
        {u"C:\\", false},
        {u"C:\\Notes\\..\\Windows", false},
        {u"C:\\Notes\\", false},
        {u"C:\\a\\\\b", false},
        {u"C:\\CON\\Notes", false},
        {u"C:\\what?", false},
        {u"1:\\Notes", false},
        {u"C:\\" + std::u16string(MaxNoteFolder - 3, u'f'), true},
        {u"C:\\" + std::u16string(MaxNoteFolder - 2, u'f'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPlausibleNoteFolder(c.folder), c.plausible) << Narrow(c.folder);
    }
}

// The accepted form is "pwi", then one to four hex digits, then ".tmp", matched without regard to
// case. No digits, five digits, a non-hex digit or any other extension is refused.
TEST(IsOwnTemporaryName, OnlyTheNamesOfUnfinishedSaves) {
    struct Case {
        std::u16string name;
        bool own;
    } cases[] = {
        {u"pwi1A2F.tmp", true}, {u"PWI7.TMP", true},      {u"pwiffff.tmp", true},
        {u"pwi.tmp", false},    {u"pwi12345.tmp", false}, {u"pwixyz.tmp", false},
        {u"pwi12.pwi", false},  {u"notes.tmp", false},    {u"pwi12.tmp.pwi", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsOwnTemporaryName(c.name), c.own) << Narrow(c.name);
    }
}

// A usable title names the file directly after being made safe. An empty title or one that becomes
// empty, such as CON, falls back to the base name with the lowest free number: Note1 exists, so
// Note2; Memo1 is free.
TEST(NewNotePath, NamedAfterTheFirstLineOrNumbered) {
    Folder folder;
    folder.files = {u"C:\\N\\Note1.pwi"};
    EXPECT_EQ(NewNotePath(u"C:\\N", u"Shopping list", u"Note", folder.Exists()),
              u"C:\\N\\Shopping list.pwi");
    EXPECT_EQ(NewNotePath(u"C:\\N", u"", u"Note", folder.Exists()), u"C:\\N\\Note2.pwi");
    EXPECT_EQ(NewNotePath(u"C:\\N", u"", u"Memo", folder.Exists()), u"C:\\N\\Memo1.pwi");
    EXPECT_EQ(NewNotePath(u"C:\\N", u"CON", u"Note", folder.Exists()), u"C:\\N\\Note2.pwi");
    EXPECT_EQ(NewNotePath(u"C:\\N", u"Where?", u"Note", folder.Exists()), u"C:\\N\\Where_.pwi");
}

// Plans.pwi and Plans1.pwi are taken, so the first free number after the title is 2.
TEST(NewNotePath, NeverReplacesAnExistingNote) {
    Folder folder;
    folder.files = {u"C:\\N\\Plans.pwi", u"C:\\N\\Plans1.pwi"};
    EXPECT_EQ(NewNotePath(u"C:\\N", u"Plans", u"Note", folder.Exists()), u"C:\\N\\Plans2.pwi");
}

// With a 253-character folder nothing fits, and the empty result means refusal. With 243
// characters the title is too long, but the numbered base name still fits, so it wins over a cut
// title.
TEST(NewNotePath, PathsThatDoNotFitAreRefused) {
    Folder folder;
    std::u16string longFolder = u"C:\\" + std::u16string(250, u'f');
    // The title does not fit, nor does any number after it or after the base name.
    EXPECT_EQ(NewNotePath(longFolder, u"a long title", u"Note", folder.Exists()), u"");
    std::u16string fitting = u"C:\\" + std::u16string(240, u'f');
    EXPECT_EQ(NewNotePath(fitting, u"a much too long title here", u"Note", folder.Exists()),
              NotePath(fitting, u"Note1"));
}

// The result is the bare name without folder or extension, numbered past the two taken files.
TEST(NumberedNoteName, IsTheNameASaveWouldGive) {
    Folder folder;
    folder.files = {u"D:\\Note1.pwi", u"D:\\Note2.pwi"};
    EXPECT_EQ(NumberedNoteName(u"D:", u"Note", folder.Exists()), u"Note3");
}

} // namespace
