// The installer's resources as linked into the program: the dialog template read field
// by field, the banner's and the icons' sizes and colour depths, and the strings.
#include "installer/resource_ids.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <set>
#include <string>
#include <utility>

namespace {

// Reads a dialog template in its extended form.
class TemplateReader {
public:
    // start is kept so that alignment is measured from the beginning of the template.
    explicit TemplateReader(const BYTE* data) : at(data), start(data) {}

    // Copies with memcpy because template fields need not be aligned for their type; the cursor
    // moves on by the type's size.
    template <class T> T Read() {
        T value;
        std::memcpy(&value, at, sizeof value);
        at += sizeof value;
        return value;
    }
    // A string, or 0xFFFF and an ordinal (given back as "#<ordinal>").
    std::wstring ReadText() {
        // A leading 0xFFFF marks an ordinal in the next WORD; otherwise the text is UTF-16 units
        // up to a zero unit, which is consumed too.
        if (Peek() == 0xFFFF) {
            Read<WORD>();
            return L"#" + std::to_wstring(Read<WORD>());
        }
        std::wstring text;
        while (const WORD unit = Read<WORD>()) {
            text += static_cast<wchar_t>(unit);
        }
        return text;
    }
    // Items begin on 4-byte boundaries counted from the template's start, so padding after the
    // variable-length strings is skipped.
    void AlignToDword() {
        while ((at - start) % 4 != 0) {
            ++at;
        }
    }

private:
    WORD Peek() const {
        WORD value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    const BYTE* at;
    const BYTE* start;
};

// Looks in this program's own module, into which the installer's resources are linked; null when
// the id is not found, and the locked pointer needs no release.
const BYTE* ResourceData(LPCWSTR type, int id) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (found == nullptr) {
        return nullptr;
    }
    return static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
}

// A control class as its name, whether the template gives the name or the atom of a
// predefined class.
std::wstring ClassName(const std::wstring& inTemplate) {
    // The predefined class atoms a template can hold, in the #<ordinal> form ReadText gives back.
    if (inTemplate == L"#128") {
        return L"BUTTON";
    }
    if (inTemplate == L"#129") {
        return L"EDIT";
    }
    if (inTemplate == L"#130") {
        return L"STATIC";
    }
    // Other names are upper-cased so the comparison ignores case.
    std::wstring upper = inTemplate;
    std::transform(upper.begin(), upper.end(), upper.begin(), std::towupper);
    return upper;
}

struct ExpectedItem {
    DWORD id;
    const wchar_t* windowClass;
    const wchar_t* text;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
};

TEST(InstallerResources, DialogTemplateHasTheItemsStylesAndPlaces) {
    const BYTE* data = ResourceData(RT_DIALOG, IDD_INSTALLER);
    ASSERT_NE(data, nullptr);
    TemplateReader in(data);
    // Header fields in the extended template's order; every read moves the reader past its field,
    // checked or not.
    EXPECT_EQ(in.Read<WORD>(), 1);      // version
    EXPECT_EQ(in.Read<WORD>(), 0xFFFF); // the extended form
    in.Read<DWORD>();                   // help id
    EXPECT_EQ(in.Read<DWORD>(), 0x00040000u);
    EXPECT_EQ(in.Read<DWORD>(), 0x90C800C0u);
    // The number of items, compared with the expected list below.
    const WORD count = in.Read<WORD>();
    const short frame[4] = {in.Read<short>(), in.Read<short>(), in.Read<short>(), in.Read<short>()};
    EXPECT_EQ(frame[0], 0);
    EXPECT_EQ(frame[1], 0);
    EXPECT_EQ(frame[2], 333);
    EXPECT_EQ(frame[3], 199);
    EXPECT_EQ(in.ReadText(), L""); // no menu
    EXPECT_EQ(in.ReadText(), L""); // the standard dialog class
    EXPECT_EQ(in.ReadText(), L"Quorvane Tallypad for Pocket PC/WinCE  (MIPS & SH & ARM & XScale)");
    EXPECT_EQ(in.Read<WORD>(), 8); // points
    in.Read<WORD>();               // weight
    in.Read<BYTE>();               // italic
    in.Read<BYTE>();               // character set
    EXPECT_EQ(in.ReadText(), L"MS Sans Serif");

    const DWORD none = 0xFFFFFFFF;
    // In template order; an id of none compares against all bits set, and a null text has the text
    // checked by its line count instead.
    const ExpectedItem expected[] = {
        {IDOK, L"BUTTON", L"Install", 0x50010001, 0, 186, 169, 82, 24},
        {IDCANCEL, L"BUTTON", L"Cancel", 0x50010000, 0, 278, 169, 50, 23},
        {IDC_DESCRIPTION, L"EDIT", L"", 0x50A10844, 0, 4, 95, 325, 61},
        {none, L"STATIC", L"", 0x50000008, 0x00020000, 0, 160, 333, 1},
        {none, L"STATIC", nullptr, 0x50020000, 0, 4, 162, 110, 37},
        {none, L"STATIC", L"#102", 0x5000000E, 0, 0, 0, 333, 92},
    };
    // ASSERT so that a wrong count does not walk past the end of the items.
    ASSERT_EQ(count, std::size(expected));
    for (const ExpectedItem& item : expected) {
        SCOPED_TRACE(testing::Message() << "item with text " << (item.text ? item.text : L"?"));
        // Each item starts on a DWORD boundary after the font name or the previous item.
        in.AlignToDword();
        in.Read<DWORD>(); // help id
        EXPECT_EQ(in.Read<DWORD>(), item.exStyle);
        EXPECT_EQ(in.Read<DWORD>(), item.style);
        EXPECT_EQ(in.Read<short>(), item.x);
        EXPECT_EQ(in.Read<short>(), item.y);
        EXPECT_EQ(in.Read<short>(), item.cx);
        EXPECT_EQ(in.Read<short>(), item.cy);
        EXPECT_EQ(in.Read<DWORD>(), item.id);
        // The class comes first, then the text, each as a string or an ordinal.
        EXPECT_EQ(ClassName(in.ReadText()), item.windowClass);
        const std::wstring text = in.ReadText();
        if (item.text != nullptr) {
            EXPECT_EQ(text, item.text);
        } else {
            // The build line and three lines about the maker.
            EXPECT_EQ(std::count(text.begin(), text.end(), L'\n'), 3) << text.c_str();
        }
        in.Read<WORD>(); // no creation data
    }
}

TEST(InstallerResources, BannerIs500By150In256Colours) {
    // An RT_BITMAP resource begins with its BITMAPINFOHEADER; there is no file header in front.
    const auto* header =
        reinterpret_cast<const BITMAPINFOHEADER*>(ResourceData(RT_BITMAP, IDB_BANNER));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->biWidth, 500);
    EXPECT_EQ(header->biHeight, 150);
    EXPECT_EQ(header->biBitCount, 8);
    EXPECT_EQ(header->biCompression, static_cast<DWORD>(BI_RGB));

    // Loading it through GDI as well checks that the bitmap is usable, not only that its header
    // says so.
    HBITMAP banner = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_BANNER));
    ASSERT_NE(banner, nullptr);
    BITMAP info{};
    GetObjectW(banner, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 500);
    EXPECT_EQ(info.bmHeight, 150);
    DeleteObject(banner);
}

TEST(InstallerResources, IconHas32And16PixelImagesIn16And256Colours) {
#pragma pack(push, 2)
    // One entry of the group icon directory; packing to 2 gives it its 14 bytes as laid out in the
    // resource.
    struct GroupEntry {
        BYTE width, height, colours, reserved;
        WORD planes, bitCount;
        DWORD bytes;
        WORD id;
    };
#pragma pack(pop)
    const BYTE* group = ResourceData(RT_GROUP_ICON, IDI_SETUP);
    ASSERT_NE(group, nullptr);
    WORD count;
    // The image count sits after two WORDs of the directory header, at offset 4; the entries start
    // at offset 6.
    std::memcpy(&count, group + 4, sizeof count);
    // Pairs of size and bit depth, in a set so the comparison ignores order.
    std::set<std::pair<int, int>> images;
    for (WORD i = 0; i < count; ++i) {
        GroupEntry entry;
        std::memcpy(&entry, group + 6 + i * sizeof entry, sizeof entry);
        EXPECT_EQ(entry.width, entry.height);
        images.insert({entry.width, entry.bitCount});
    }
    // Exactly four images: 32 and 16 pixels, each at 4 and 8 bits per pixel.
    const std::set<std::pair<int, int>> expected = {{32, 4}, {32, 8}, {16, 4}, {16, 8}};
    EXPECT_EQ(images, expected);
    EXPECT_NE(LoadIconA(GetModuleHandleW(nullptr), MAKEINTRESOURCEA(IDI_SETUP)), nullptr);
}

TEST(InstallerResources, DescriptionIsMultiLineAndPaddedWithEightBlanks) {
    char text[2048] = {};
    // LoadStringA returns the number of characters copied; 0 means the string is missing.
    ASSERT_GT(LoadStringA(GetModuleHandleW(nullptr), IDS_DESCRIPTION, text, sizeof text), 0);
    const std::string description = text;
    EXPECT_NE(description.find("Flipsum"), std::string::npos);
    EXPECT_NE(description.find('\n'), std::string::npos);
    EXPECT_EQ(description.find('\r'), std::string::npos) << "line breaks are LF only";
    // Each id after the description up to IDS_DESCRIPTION_LAST must hold one blank, so LoadStringA
    // reports a length of 1.
    for (int id = IDS_DESCRIPTION + 1; id <= IDS_DESCRIPTION_LAST; ++id) {
        ASSERT_EQ(LoadStringA(GetModuleHandleW(nullptr), id, text, sizeof text), 1) << id;
        EXPECT_STREQ(text, " ") << id;
    }
}

} // namespace
