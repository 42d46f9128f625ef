// Drawing of the calculator and note pictures, the display and single buttons.
#include "shell/calc_app_win.h"

#include "compat/wide_text_win.h"
#include "shell/display_font.h"

#include <initializer_list>

namespace {

constexpr COLORREF FrameColour = RGB(0, 0, 0);
constexpr COLORREF StripColour = RGB(0, 0, 95);
constexpr COLORREF ToolbarColour = RGB(188, 188, 188);
constexpr COLORREF DisplayColour = RGB(190, 255, 255);
constexpr COLORREF DisplayTextColour = RGB(0, 0, 0);
// The display text ends here; it may reach DisplayTextLimit pixels to the left.
constexpr int DisplayTextRight = 122;

void Line(HDC hdc, std::initializer_list<POINT> points) {
    Polyline(hdc, points.begin(), static_cast<int>(points.size()));
}

void Fill(HDC hdc, RECT rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

// Copies a whole bitmap to (x, y) of `target`.
void DrawBitmap(HDC target, HBITMAP picture, int x, int y) {
    BITMAP info{};
    if (!picture || !GetObjectW(picture, sizeof info, &info)) {
        return;
    }
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(source, picture);
    BitBlt(target, x, y, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
}

} // namespace

void CalcApp::DrawButton(HDC target, const KeyButton& button) {
    BitBlt(target, button.x, button.y, button.width, button.height, PictureDC(button.Picture()),
           button.srcX, button.srcY, SRCCOPY);
}

void CalcApp::PaintRect(DeviceContext hdc, int left, int top, int right, int bottom) {
    if (scale == 1) {
        backBuffers.BlitFromCurrent(hdc, left, top, right, bottom, 1);
        return;
    }
    // The art is enlarged pixel by pixel, but the display's number is drawn in a font of the
    // screen's size, over it. Both go to a picture first, so the screen never shows the
    // display without its number.
    const int width = right - left;
    const int height = bottom - top;
    HDC composed = CreateCompatibleDC(hdc);
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, width, height);
    HGDIOBJ previous = SelectObject(composed, bitmap);
    SetViewportOrgEx(composed, -left, -top, nullptr);
    backBuffers.BlitFromCurrent(composed, left, top, right, bottom, scale);
    if (backBuffers.Current() == CalcPicture) {
        DrawDisplayText(composed, scaledDisplayFont, scale);
    }
    SetViewportOrgEx(composed, 0, 0, nullptr);
    BitBlt(hdc, left, top, width, height, composed, 0, 0, SRCCOPY);
    SelectObject(composed, previous);
    DeleteObject(bitmap);
    DeleteDC(composed);
}

void CalcApp::RedrawButton(int index) {
    const KeyButton& button = core.Buttons()[index];
    const int slot = PictureOf(index);
    backBuffers.BlitInto(slot, PictureDC(button.Picture()), button.x, button.y, button.width,
                         button.height, button.srcX, button.srcY, SRCCOPY);
    if (backBuffers.Current() == slot) {
        Invalidate({button.x, button.y, button.x + button.width, button.y + button.height});
    }
}

// The keypad lies in the calculator picture and the note toolbar in the note picture; the
// bars are in both, and a change of theirs goes to the open mode's. So a menu button whose
// command folded the window while it showed pressed is drawn released where it shows at the
// next unfold, and the folded button's picture is never drawn over.
int CalcApp::PictureOf(int index) const {
    if (index >= FirstKeypadButton && index <= LastKeypadButton) {
        return CalcPicture;
    }
    if (index >= EditButton) {
        return NotePicture;
    }
    return core.CurrentMode() == Mode::Calculator ? CalcPicture : NotePicture;
}

// Changes are gathered and shown together by ShowChanges, so that the key released by a tap
// and the display it changed reach the screen in one repaint.
void CalcApp::Invalidate(const RECT& rect) {
    const RECT screen{rect.left * scale, rect.top * scale, rect.right * scale, rect.bottom * scale};
    InvalidateRect(blockHwnd, &screen, FALSE);
}

void CalcApp::ShowChanges() {
    UpdateWindow(blockHwnd);
    AnnounceDisplay();
}

void CalcApp::PaintFrame(Mode mode) {
    const bool calculator = mode == Mode::Calculator;
    HDC hdc = backBuffers.SlotDC(calculator ? CalcPicture : NotePicture);
    if (!hdc) {
        return;
    }
    const ClientSize size = core.ModeSize(mode);
    const int w = size.width;
    const int h = size.height;

    HPEN pen = CreatePen(PS_SOLID, 1, FrameColour);
    HGDIOBJ previousPen = SelectObject(hdc, pen);
    Line(hdc, {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}, {0, 0}});
    Line(hdc, {{1, 1}, {w - 2, 1}, {w - 2, h - 2}, {1, h - 2}, {1, 1}});
    Fill(hdc, {2, 2, w - 2, 14}, StripColour);
    if (calculator) {
        Line(hdc, {{1, 14}, {w - 1, 14}, {w - 1, 29}, {1, 29}, {1, 14}});
    } else {
        Line(hdc, {{2, 14}, {w - 2, 14}});
        Fill(hdc, {2, h - 36, w - 2, h - 18}, ToolbarColour);
        Line(hdc, {{2, h - 36}, {w - 2, h - 36}});
    }
    Fill(hdc, {2, h - 18, w - 2, h - 2}, StripColour);
    Line(hdc, {{2, h - 18}, {w - 2, h - 18}});
    if (!calculator) {
        BITMAP grip{};
        if (gripPicture && GetObjectW(gripPicture, sizeof grip, &grip)) {
            DrawBitmap(hdc, gripPicture, w - grip.bmWidth - 2, h - grip.bmHeight - 2);
        }
    }
    SelectObject(hdc, previousPen);
    DeleteObject(pen);

    // The display is drawn after the frame's lines, as it lies inside the display frame.
    if (calculator) {
        DrawDisplay();
    }

    const auto& buttons = core.Buttons();
    for (int i = CopyButton; i <= OpenButton; ++i) {
        DrawButton(hdc, buttons[i]);
    }
    const int first = calculator ? FirstKeypadButton : EditButton;
    const int last = calculator ? LastKeypadButton : DeleteButton;
    for (int i = first; i <= last; ++i) {
        DrawButton(hdc, buttons[i]);
    }
}

void CalcApp::DrawDisplay() {
    HDC hdc = backBuffers.SlotDC(CalcPicture);
    if (!hdc) {
        return;
    }
    // An opaque text call with no text fills in the background colour without a brush: the
    // display is redrawn on every key, so this is the fast way.
    const RECT display{2, 15, 123, 29};
    SetBkColor(hdc, DisplayColour);
    ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, &display, nullptr, 0, nullptr);
    if (core.Calculator().memoryInUse) {
        DrawBitmap(hdc, memoryMark, 4, 17);
    }
    // On a larger screen the number is drawn at the screen's scale as the picture is painted.
    if (scale == 1) {
        DrawDisplayText(hdc, displayFont, 1);
    }
}

// `hdc` has `textScale` pixels to each of the picture's; `font` is the display font at that
// scale.
void CalcApp::DrawDisplayText(HDC hdc, HFONT font, int textScale) {
    const std::u16string& text = core.Calculator().displayText;
    if (text.empty()) {
        return;
    }
    // Placed by the measure that fitted it to the display (the engine's textWidth), so the
    // text ends at the right edge and its last character is always whole.
    SetTextColor(hdc, DisplayTextColour);
    SetBkColor(hdc, DisplayColour);
    DrawTextEndingAt(hdc, displayFont, font, textScale, DisplayTextRight, 15,
                     {DisplayTextRight - DisplayTextLimit, 15, DisplayTextRight, 28}, Wide(text),
                     text.size());
}

void CalcApp::RepaintDisplay(DisplayArea area) {
    if (area == DisplayArea::Text) {
        if (core.CurrentMode() != Mode::Calculator) {
            return;
        }
        DrawDisplay();
        Invalidate({3, 15, 122, 29});
    } else {
        DrawDisplay();
        Invalidate({2, 14, 12, 28});
    }
}
