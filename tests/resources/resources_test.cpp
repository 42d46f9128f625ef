// Checks the resources linked into the program: every picture at its size and depth,
// the colours the frame painting relies on, every string, and the rename dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "resources/resource.h"

namespace {

// GetModuleHandleW(nullptr) names the module that started the process, so every lookup finds the
// resources linked into the test executable itself.
HINSTANCE Module() {
    return GetModuleHandleW(nullptr);
}

// Type 2 is RT_BITMAP. The raw stored header shows depth and compression as linked, not as
// LoadBitmapW converts them. The result is null when the id is absent.
const BITMAPINFOHEADER* BitmapHeader(int id) {
    HRSRC found = FindResourceW(Module(), MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(2));
    if (!found)
        return nullptr;
    return static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(Module(), found)));
}

// A loaded picture read back as 0x00RRGGBB values, rows top-down.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;

    // The caller keeps x below width and y below height. For a 78 by 12 picture, (77, 11) maps to
    // 11 * 78 + 77 = 935, the last of 936 values.
    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// Loads bitmap id as the program would, then converts it through GetDIBits to 32-bit pixels. If
// loading fails the result is empty, which each caller rejects with ASSERT_FALSE(rgb.empty()).
Pixels ReadBitmap(int id) {
    Pixels pixels;
    HBITMAP bitmap = LoadBitmapW(Module(), MAKEINTRESOURCEW(id));
    if (!bitmap)
        return pixels;
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    pixels.width = info.bmWidth;
    pixels.height = info.bmHeight;
    // At 32 bits a row has no padding, so width * height values fill the buffer exactly.
    pixels.rgb.resize(static_cast<size_t>(pixels.width) * pixels.height);
    BITMAPINFO request{};
    request.bmiHeader.biSize = sizeof request.bmiHeader;
    request.bmiHeader.biWidth = pixels.width;
    // A negative height asks GetDIBits for rows top-down, so row 0 of rgb is the picture's top
    // row, matching the probes' coordinates.
    request.bmiHeader.biHeight = -pixels.height;
    request.bmiHeader.biPlanes = 1;
    request.bmiHeader.biBitCount = 32;
    request.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, pixels.height, pixels.rgb.data(), &request, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    // A 32-bit BI_RGB pixel read as a little-endian uint32 is 0xXXRRGGBB. Clearing the top byte
    // leaves the form Rgb builds, so pixels compare directly with the named colours.
    for (uint32_t& value : pixels.rgb)
        value &= 0xFFFFFF;
    return pixels;
}

// Packs a colour as 0x00RRGGBB, the layout ReadBitmap produces. Navy becomes 0x00005F.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
    return r << 16 | g << 8 | b;
}

constexpr uint32_t Navy = Rgb(0, 0, 95);
constexpr uint32_t ToolbarGrey = Rgb(188, 188, 188);
constexpr uint32_t DisplayCyan = Rgb(190, 255, 255);
constexpr uint32_t White = Rgb(255, 255, 255);
constexpr uint32_t Black = 0;

struct PictureCase {
    int id;
    int width;
    int height;
};

// The button rectangles in AllButtonImages and the edge probes index into these pictures, so a
// resized picture needs them changed as well.
constexpr PictureCase PictureCases[] = {
    {IDB_RESIZE_GRIP, 9, 8},
    {IDB_MEMORY_MARK, 5, 5},
    {IDB_FOLDED_ICON, 15, 17},
    {IDB_NOTE_TOOLBAR_NORMAL, 118, 17},
    {IDB_MODE_BAR_PRESSED, 105, 15},
    {IDB_MODE_BAR_NORMAL, 105, 15},
    {IDB_KEYPAD_PRESSED, 141, 81},
    {IDB_KEYPAD_NORMAL, 141, 81},
    {IDB_TITLE_STRIP_PRESSED, 78, 12},
    {IDB_TITLE_STRIP_NORMAL, 78, 12},
    {IDB_NOTE_TOOLBAR_PRESSED, 118, 17},
};

TEST(Pictures, EachIsStoredAtEightBitsAndLoadsAtItsSize) {
    for (const PictureCase& c : PictureCases) {
        SCOPED_TRACE(c.id);
        // The stored format must be 8 bits per pixel, uncompressed, with a positive height, so
        // rows are stored bottom-up.
        const BITMAPINFOHEADER* header = BitmapHeader(c.id);
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->biBitCount, 8);
        EXPECT_EQ(header->biCompression, static_cast<DWORD>(BI_RGB));
        EXPECT_EQ(header->biWidth, c.width);
        EXPECT_EQ(header->biHeight, c.height);

        HBITMAP bitmap = LoadBitmapW(Module(), MAKEINTRESOURCEW(c.id));
        ASSERT_NE(bitmap, nullptr);
        BITMAP info{};
        ASSERT_EQ(GetObjectW(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
        EXPECT_EQ(info.bmWidth, c.width);
        EXPECT_EQ(info.bmHeight, c.height);
        DeleteObject(bitmap);
    }
}

// Image rectangles of the buttons in their pictures: {normal, pressed, x, y, w, h}.
struct ButtonImage {
    int normal;
    int pressed;
    int x, y, width, height;
};

// Walks each strip left to right, summing widths, to place every button's rectangle in its normal
// and pressed pictures. There are 3 title, 4 mode, 23 keypad and 4 toolbar rectangles, 34 in all.
// The title, mode and toolbar widths add up to their pictures' widths of 78, 105 and 118.
std::vector<ButtonImage> AllButtonImages() {
    std::vector<ButtonImage> images;
    int x = 0;
    for (int width : {32, 34, 12}) {
        images.push_back({IDB_TITLE_STRIP_NORMAL, IDB_TITLE_STRIP_PRESSED, x, 0, width, 12});
        x += width;
    }
    x = 0;
    for (int width : {19, 20, 30, 36}) {
        images.push_back({IDB_MODE_BAR_NORMAL, IDB_MODE_BAR_PRESSED, x, 0, width, 15});
        x += width;
    }
    // Keypad column widths and row heights. The rows add up to the picture's height of 81.
    const int columns[] = {20, 20, 20, 20, 20, 21};
    const int rows[] = {20, 20, 20, 21};
    int y = 0;
    for (int row = 0; row < 4; ++row) {
        x = 0;
        for (int column = 0; column < 6; ++column) {
            int width = columns[column];
            // On the last row the fifth key also takes the sixth column, so it is 20 + 21 = 41
            // wide. The row ends after it, giving five keys instead of six.
            if (row == 3 && column == 4)
                width += columns[5];
            images.push_back({IDB_KEYPAD_NORMAL, IDB_KEYPAD_PRESSED, x, y, width, rows[row]});
            x += width;
            if (row == 3 && column == 4)
                break;
        }
        y += rows[row];
    }
    x = 0;
    for (int width : {26, 33, 17, 42}) {
        images.push_back({IDB_NOTE_TOOLBAR_NORMAL, IDB_NOTE_TOOLBAR_PRESSED, x, 0, width, 17});
        x += width;
    }
    return images;
}

// A press must show: every button's pressed image differs from its normal one, and
// each normal image carries a label (more than one colour).
TEST(Pictures, EveryButtonImageHasALabelAndAVisiblePressedState) {
    const std::vector<ButtonImage> images = AllButtonImages();
    // Must equal the count AllButtonImages builds. A new button needs a rectangle there and a
    // larger count here.
    ASSERT_EQ(images.size(), 34u);
    for (size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE("button " + std::to_string(i));
        const ButtonImage& b = images[i];
        const Pixels normal = ReadBitmap(b.normal);
        const Pixels pressed = ReadBitmap(b.pressed);
        ASSERT_FALSE(normal.rgb.empty());
        ASSERT_FALSE(pressed.rgb.empty());
        int differing = 0;
        bool labelled = false;
        // Counts the pixels that change when pressed. It also looks for any pixel unlike the one
        // at (x+1, y+1) of the rectangle, so a normal image of one flat colour fails as
        // unlabelled.
        for (int y = b.y; y < b.y + b.height; ++y) {
            for (int x = b.x; x < b.x + b.width; ++x) {
                differing += normal.At(x, y) != pressed.At(x, y);
                labelled = labelled || normal.At(x, y) != normal.At(b.x + 1, b.y + 1);
            }
        }
        EXPECT_GT(differing, 0);
        EXPECT_TRUE(labelled);
    }
}

// Colours the picture edges share with the areas the frame painting fills around them;
// the keypad's top row continues the display's black frame line.
TEST(Pictures, EdgesMatchTheFrameColours) {
    struct Probe {
        int id;
        int x, y;
        uint32_t rgb;
    };
    // Each probe names a pixel and the colour expected there. (77, 11) and (104, 14) are the
    // bottom-right pixels of the 78 by 12 and 105 by 15 strips.
    const Probe probes[] = {
        {IDB_TITLE_STRIP_NORMAL, 0, 0, Navy},
        {IDB_TITLE_STRIP_NORMAL, 77, 11, Navy},
        {IDB_TITLE_STRIP_PRESSED, 0, 0, Navy},
        {IDB_MODE_BAR_NORMAL, 0, 0, Navy},
        {IDB_MODE_BAR_NORMAL, 104, 14, Navy},
        {IDB_MODE_BAR_PRESSED, 104, 14, Navy},
        {IDB_NOTE_TOOLBAR_NORMAL, 0, 0, ToolbarGrey},
        {IDB_NOTE_TOOLBAR_PRESSED, 0, 0, ToolbarGrey},
        {IDB_MEMORY_MARK, 1, 0, DisplayCyan},
        {IDB_RESIZE_GRIP, 0, 0, Navy},
        {IDB_KEYPAD_NORMAL, 2, 2, White},
        {IDB_KEYPAD_NORMAL, 60, 0, Black},
        {IDB_KEYPAD_PRESSED, 60, 0, Black},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "picture " << p.id << " at " << p.x << "," << p.y);
        const Pixels pixels = ReadBitmap(p.id);
        ASSERT_FALSE(pixels.rgb.empty());
        EXPECT_EQ(pixels.At(p.x, p.y), p.rgb);
    }
}

// Each id must load exactly its expected text and length. Id 22 is expected to load nothing.
TEST(Strings, EveryTextIsInTheTable) {
    struct Case {
        int id;
        const wchar_t* text;
    };
    const Case cases[] = {
        {IDS_ZOOM_75, L"75%"},
        {IDS_ZOOM_100, L"100%"},
        {IDS_ZOOM_150, L"150%"},
        {IDS_ZOOM_200, L"200%"},
        {IDS_ZOOM_300, L"300%"},
        {IDS_EDIT_CUT, L"Cut"},
        {IDS_EDIT_COPY, L"Copy"},
        {IDS_EDIT_PASTE, L"Paste"},
        {IDS_EDIT_CLEAR, L"Clear"},
        {IDS_EDIT_SELECT_ALL, L"Select All"},
        {IDS_NOTE_FOLDER_TITLE, L"Note Folder"},
        {IDS_OPTIONS_NOTE_FOLDER, L"Note folder..."},
        {IDS_TOOLS_RECOGNIZE, L"Recognize"},
        {IDS_EDIT_CLEAR_ALL, L"Clear All"},
        {IDS_EDIT_UNDO, L"Undo"},
        {IDS_EDIT_REDO, L"Redo"},
        {IDS_CONFIRM_DELETE_NOTE, L"Delete note \"%s\"?"},
        {IDS_CANT_DELETE_NOTE, L"Can't delete note \"%s\":\n%s"},
        {IDS_DISPLAY_ERROR, L"Error"},
        {IDS_DISPLAY_OVERFLOW, L"Overflow"},
        {IDS_OPTIONS_LOAD_ON_STARTUP, L"Load on startup"},
        {22, L""},
        {IDS_APP_EXIT, L"Exit"},
        {IDS_TOOLS_RENAME_NOTE, L"Rename Note..."},
        {IDS_TOOLS_OPTIONS, L"Options"},
        {IDS_CANT_RENAME_NOTE, L"Can't rename note."},
        {IDS_APP_HIDE, L"Hide"},
        {IDS_HIDE_HINT, L"Also you can hide Tallypad by clicking on its header."},
        {IDS_CANT_SAVE_NOTE, L"Can't save note \"%s\":\n%s"},
        {IDS_SAVE_FAILED_DISCARD, L"Can't save note \"%s\":\n%s\n\nDiscard its changes and go on?"},
        {IDS_SAVE_FAILED_KEPT,
         L"Can't save note \"%s\":\n%s\n\nIt is kept and will be back at the next start."},
        {IDS_SAVE_FAILED_CLOSE,
         L"Can't save note \"%s\":\n%s\n\nClose anyway and lose its changes?"},
        {IDS_CANT_OPEN_NOTE, L"Can't open note \"%s\":\n%s"},
        {IDS_NOTE_RECOVERED, L"A note that was not saved when the program last ended is back."},
        {IDS_NOTE_FOLDER_UNUSABLE,
         L"The note folder \"%s\" can't be used. Notes are saved in \"%s\" until it can."},
        {IDS_NOTE_WINDOW_TITLE, L"%s - Flipsum"},
        {IDS_UNTITLED_NOTE, L"Untitled"},
        {IDS_NOTE_RELOADED,
         L"The note \"%s\" was changed by another program and has been opened again."},
        {IDS_NOTE_CONFLICT, L"The note \"%s\" was changed by another program while you changed "
                            L"it here. Both are kept: yours is saved as \"%s\"."},
        {IDS_NOTE_WRITTEN_BACK, L"The note \"%s\" was deleted by another program while it was "
                                L"open. It has been saved again."},
        {IDS_NOTE_SAVED_ELSEWHERE,
         L"The folder of the note \"%s\" is gone. The note is saved as \"%s\"."},
        {IDS_CONFIRM_DELETE_FOR_GOOD,
         L"There is no Recycle Bin for the note \"%s\". Delete it for good?"},
        {IDS_TOOLS_ALTERNATES, L"Alternates"},
        {IDS_ALTERNATE_INK, L"Ink"},
        {IDS_TOOLS_FORGET_HANDWRITING, L"Forget my handwriting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The sentinel text shows when a call copies nothing. 200 characters hold the longest
        // expected text with its terminator.
        wchar_t buffer[200] = L"unchanged";
        const int length = LoadStringW(Module(), c.id, buffer, 200);
        EXPECT_EQ(length, static_cast<int>(wcslen(c.text)));
        // A zero-length load may leave the sentinel in place, so the buffer is cleared to compare
        // as empty.
        if (length == 0)
            buffer[0] = 0;
        EXPECT_STREQ(buffer, c.text);
    }
}

// Reads a dialog template the way the dialog manager does.
class TemplateReader {
public:
    // Walks a template with a raw cursor over resource memory. Each read advances the cursor, so
    // the calls must follow the template's field order exactly.
    explicit TemplateReader(const void* data) : at(static_cast<const uint8_t*>(data)) {}

    // memcpy reads the 16-bit field whatever the cursor's alignment, in the machine's
    // little-endian order.
    uint16_t Word() {
        uint16_t value;
        std::memcpy(&value, at, 2);
        at += 2;
        return value;
    }
    uint32_t Dword() { return Word() | static_cast<uint32_t>(Word()) << 16; }
    // Reads UTF-16 units up to and past the zero terminator and returns the text without it.
    std::wstring Text() {
        std::wstring text;
        for (uint16_t c = Word(); c != 0; c = Word())
            text += static_cast<wchar_t>(c);
        return text;
    }
    // A name that may be an ordinal (0xFFFF then the number), given back as "#n".
    std::wstring NameOrOrdinal() {
        // Peeks at the first word without advancing, so a string name is then read whole by Text.
        // An empty name is a single zero word and comes back as an empty string.
        uint16_t first;
        std::memcpy(&first, at, 2);
        if (first == 0xFFFF) {
            Word();
            return L"#" + std::to_wstring(Word());
        }
        return Text();
    }
    // Skips to the next 4-byte boundary, measured from base, the template's start. An offset of 50
    // advances 2 bytes to 52, and an offset of 52 stays put.
    void AlignToDword(const void* base) {
        const auto offset = static_cast<size_t>(at - static_cast<const uint8_t*>(base));
        at += (4 - offset % 4) % 4;
    }

private:
    const uint8_t* at;
};

const void* RenameDialogTemplate() {
    // Type 5 is RT_DIALOG, so this is the template the dialog manager reads for IDD_RENAME_NOTE.
    // The result is null when it is absent.
    HRSRC found = FindResourceW(Module(), MAKEINTRESOURCEW(IDD_RENAME_NOTE), MAKEINTRESOURCEW(5));
    return found ? LockResource(LoadResource(Module(), found)) : nullptr;
}

TEST(RenameDialog, TemplateHoldsTheFourControlsAsLaidOut) {
    const void* data = RenameDialogTemplate();
    ASSERT_NE(data, nullptr);
    TemplateReader in(data);
    // The style and extended style are compared as whole values, so any flag changed in the
    // resource shows up here.
    EXPECT_EQ(in.Dword(), 0x90C00AC0u);
    EXPECT_EQ(in.Dword(), 0u);
    const uint16_t count = in.Word();
    ASSERT_EQ(count, 4);
    // The frame is x, y, width and height in dialog units. Only the size is pinned, so the
    // dialog's position can change.
    const short frame[] = {static_cast<short>(in.Word()), static_cast<short>(in.Word()),
                           static_cast<short>(in.Word()), static_cast<short>(in.Word())};
    EXPECT_EQ(frame[2], 131);
    EXPECT_EQ(frame[3], 73);
    EXPECT_EQ(in.NameOrOrdinal(), L""); // no menu
    EXPECT_EQ(in.NameOrOrdinal(), L""); // the standard dialog class
    EXPECT_EQ(in.Text(), L"Rename note");
    // The point size precedes the typeface name.
    EXPECT_EQ(in.Word(), 8);
    EXPECT_EQ(in.Text(), L"System");

    struct Control {
        uint32_t style;
        short x, y, cx, cy;
        uint16_t id;
        const wchar_t* windowClass;
        const wchar_t* text;
    };
    const Control expected[] = {
        {0x50020000, 7, 11, 95, 11, 0xFFFF, L"#130", L"Type note name:"},
        {0x50810080, 7, 24, 117, 13, IDC_RENAME_NAME, L"#129", L""},
        {0x50010001, 13, 49, 50, 14, IDOK, L"#128", L"OK"},
        {0x50010000, 69, 49, 50, 14, IDCANCEL, L"#128", L"Cancel"},
    };
    // Each item is a fixed block, then class and text as name-or-ordinal, then a creation-data
    // size, in this order.
    for (const Control& c : expected) {
        SCOPED_TRACE(c.id);
        // Every item template begins on a 4-byte boundary from the template's start, so padding
        // after the previous item's strings is skipped first.
        in.AlignToDword(data);
        EXPECT_EQ(in.Dword(), c.style);
        EXPECT_EQ(in.Dword(), 0u);
        EXPECT_EQ(static_cast<short>(in.Word()), c.x);
        EXPECT_EQ(static_cast<short>(in.Word()), c.y);
        EXPECT_EQ(static_cast<short>(in.Word()), c.cx);
        EXPECT_EQ(static_cast<short>(in.Word()), c.cy);
        EXPECT_EQ(in.Word(), c.id);
        // Ordinals 128, 129 and 130 are the predefined button, edit and static classes.
        // CreatesWithItsControls checks the classes the created controls get.
        EXPECT_EQ(in.NameOrOrdinal(), c.windowClass);
        EXPECT_EQ(in.NameOrOrdinal(), c.text);
        EXPECT_EQ(in.Word(), 0); // no creation data
    }
}

// Returning TRUE for WM_INITDIALOG lets the dialog manager set the default focus. Every other
// message returns FALSE, so the default handling runs.
INT_PTR CALLBACK AcceptEverything(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

TEST(RenameDialog, CreatesWithItsControls) {
    const void* data = RenameDialogTemplate();
    ASSERT_NE(data, nullptr);
    // Modeless creation returns at once, so the controls can be read without a message loop. The
    // dialog is destroyed at the end.
    HWND dialog = CreateDialogIndirectParamW(Module(), static_cast<const DLGTEMPLATE*>(data),
                                             nullptr, AcceptEverything, 0);
    ASSERT_NE(dialog, nullptr);
    wchar_t text[64];
    GetWindowTextW(dialog, text, 64);
    EXPECT_STREQ(text, L"Rename note");
    struct Item {
        int id;
        const wchar_t* windowClass;
        const wchar_t* text;
    };
    for (const Item& item : {Item{IDC_RENAME_NAME, L"Edit", L""}, Item{IDOK, L"Button", L"OK"},
                             Item{IDCANCEL, L"Button", L"Cancel"}}) {
        SCOPED_TRACE(item.id);
        HWND control = GetDlgItem(dialog, item.id);
        ASSERT_NE(control, nullptr);
        GetClassNameW(control, text, 64);
        EXPECT_STREQ(text, item.windowClass);
        GetWindowTextW(control, text, 64);
        EXPECT_STREQ(text, item.text);
    }
    // The label's id is 0xFFFF, so it is found by its class instead of by GetDlgItem.
    HWND label = FindWindowExW(dialog, nullptr, L"Static", nullptr);
    ASSERT_NE(label, nullptr);
    GetWindowTextW(label, text, 64);
    EXPECT_STREQ(text, L"Type note name:");
    // WM_GETDLGCODE reports DLGC_DEFPUSHBUTTON only for the default push button, so OK is the
    // button that Enter presses.
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDOK, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON,
              DLGC_DEFPUSHBUTTON);
    DestroyWindow(dialog);
}

TEST(Module, CarriesManifestVersionAndIcon) {
    // Type 24 is RT_MANIFEST, and id 1 is the manifest applied to the executable. Its text must
    // request common controls, asInvoker and per-monitor DPI awareness.
    HRSRC manifest = FindResourceW(Module(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(manifest, nullptr);
    const char* xml = static_cast<const char*>(LockResource(LoadResource(Module(), manifest)));
    const std::string text(xml, SizeofResource(Module(), manifest));
    EXPECT_NE(text.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(text.find("asInvoker"), std::string::npos);
    EXPECT_NE(text.find("PerMonitorV2, PerMonitor<"), std::string::npos);
    EXPECT_NE(text.find(">true/pm<"), std::string::npos);

    // Type 16 is RT_VERSION, so a version block must be linked.
    EXPECT_NE(FindResourceW(Module(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16)), nullptr);
    HICON icon = LoadIconW(Module(), MAKEINTRESOURCEW(IDI_FLIPSUM));
    EXPECT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    // LoadIconW loads at the system's large icon size, so the colour bitmap's width equals
    // SM_CXICON. GetIconInfo hands back bitmaps the caller owns, so both are deleted.
    EXPECT_EQ(colour.bmWidth, GetSystemMetrics(SM_CXICON));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

} // namespace
