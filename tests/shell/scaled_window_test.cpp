// The window on screens of 100 %, 150 %, 200 % and 300 %: its size, where its buttons and
// zones answer, its picture enlarged pixel for pixel with the display's number drawn at the
// screen's size, and a move to a screen of another scale.
#include "command_recorder_win.h"
#include "window_fixture_win.h"

#include "ink/rich_ink.h"
#include "shell/command_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Ids = std::vector<int>;

struct ScreenCase {
    UINT dpi;
    int scale;
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.dpi << " dpi";
}

class ScaledWindow : public testing::TestWithParam<ScreenCase> {
protected:
    int Scale() const { return GetParam().scale; }
};

INSTANTIATE_TEST_SUITE_P(Screens, ScaledWindow,
                         testing::Values(ScreenCase{96, 1}, ScreenCase{144, 2}, ScreenCase{192, 2},
                                         ScreenCase{288, 3}),
                         [](const testing::TestParamInfo<ScreenCase>& info) {
                             return "Dpi" + std::to_string(info.param.dpi);
                         });

// A tap at a client point in screen pixels, and the commands it sent.
Ids TapAt(RunningApp& run, CommandRecorder& commands, int x, int y) {
    run.Tap(x, y);
    return commands.TakeIds();
}

TEST_P(ScaledWindow, TheCalculatorMeasuresItsSizeTimesTheScale) {
    RunningApp run(nullptr, GetParam().dpi);
    EXPECT_EQ(run.app->Scale(), Scale());
    RECT r{};
    GetWindowRect(run.hwnd, &r);
    EXPECT_EQ(r.right - r.left, CalcWidth * Scale());
    EXPECT_EQ(r.bottom - r.top, CalcHeight * Scale());
    GetClientRect(run.app->blockHwnd, &r);
    EXPECT_EQ(r.right, CalcWidth * Scale());
    EXPECT_EQ(r.bottom, CalcHeight * Scale());
    // The note pane's zooms grow with the screen.
    EXPECT_EQ(SendMessageW(run.app->notes.PaneWindow(), RIM_GETSCREENSCALE, 0, 0), Scale());
}

// Every key answers over the whole of its enlarged rectangle, to its last screen pixel,
// and not one pixel beyond it.
TEST_P(ScaledWindow, EveryKeyIsHitAtItsScaledRectangle) {
    RunningApp run(nullptr, GetParam().dpi);
    CommandRecorder commands;
    const int k = Scale();
    for (int i = FirstKeypadButton; i <= LastKeypadButton; ++i) {
        const KeyButton b = run.app->core.Buttons()[i];
        const Ids own{CommandId(b.command)};
        EXPECT_EQ(TapAt(run, commands, b.x * k, b.y * k), own) << "button " << i;
        const int right = (b.x + b.width) * k;
        const int bottom = (b.y + b.height) * k;
        EXPECT_EQ(TapAt(run, commands, right - 1, bottom - 1), own) << "button " << i;
        EXPECT_NE(TapAt(run, commands, right, bottom - 1), own) << "button " << i;
        EXPECT_NE(TapAt(run, commands, right - 1, bottom), own) << "button " << i;
    }
}

// The whole window as painted on the screen, read back.
std::vector<COLORREF> PaintedWindow(RunningApp& run, int width, int height) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    run.app->PaintRect(dc, 0, 0, width, height);
    const Pixels pixels(dc, width, height);
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    std::vector<COLORREF> colours;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            colours.push_back(pixels.At(x, y));
        }
    }
    return colours;
}

// Outside the display's number every screen pixel is the colour of the picture's pixel it
// enlarges. The number is drawn in the font of the screen's size: black on the display's
// colour, ending at the display's right edge, and at a larger scale not made of square
// blocks as an enlarged pixel picture would be.
TEST_P(ScaledWindow, ThePictureIsThePixelArtEnlargedWithTheNumberDrawnAtScale) {
    RunningApp run(nullptr, GetParam().dpi);
    for (int key : {Key1, Key8}) {
        SendMessageW(run.hwnd, WM_COMMAND, key, 0);
    }
    ASSERT_EQ(run.Display(), u"18");
    const int k = Scale();
    const int width = CalcWidth * k;
    const int height = CalcHeight * k;
    const std::vector<COLORREF> shown = PaintedWindow(run, width, height);
    const Pixels art(run.app->backBuffers.SlotDC(CalcPicture), CalcWidth, CalcHeight);
    const RECT text{15 * k, 15 * k, 122 * k, 28 * k};
    const COLORREF displayColour = RGB(190, 255, 255);
    int differing = 0;
    int ink = 0;
    int inkRight = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF colour = shown[y * width + x];
            const POINT p{x, y};
            if (PtInRect(&text, p) && colour == RGB(0, 0, 0)) {
                ++ink;
                inkRight = std::max(inkRight, x + 1);
                continue;
            }
            const COLORREF expected = PtInRect(&text, p) ? displayColour : art.At(x / k, y / k);
            differing += colour != expected;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(ink, 0);
    EXPECT_GT(inkRight, 118 * k);
    EXPECT_LE(inkRight, 122 * k);
    if (k == 1) {
        return;
    }
    int unevenBlocks = 0;
    for (int y = text.top; y + k <= text.bottom; y += k) {
        for (int x = text.left; x + k <= text.right; x += k) {
            const COLORREF corner = shown[y * width + x];
            for (int dy = 0; dy < k; ++dy) {
                for (int dx = 0; dx < k; ++dx) {
                    if (shown[(y + dy) * width + x + dx] != corner) {
                        ++unevenBlocks;
                        dy = dx = k;
                    }
                }
            }
        }
    }
    EXPECT_GT(unevenBlocks, 0);
}

TEST_P(ScaledWindow, AQuickTapOnTheHeaderFoldsAndOneOnTheFoldedButtonUnfolds) {
    DrivenApp run(nullptr, {0, 0, 800, 600}, GetParam().dpi);
    const int k = Scale();
    run.Tap(70 * k, 5 * k);
    ASSERT_EQ(run.app->core.CurrentSettings().Minimized, 1);
    EXPECT_EQ(run.Size().cx, FoldedWidth * k);
    EXPECT_EQ(run.Size().cy, FoldedHeight * k);
    run.Tap(FoldedWidth * k - 1, FoldedHeight * k - 1);
    EXPECT_EQ(run.app->core.CurrentSettings().Minimized, 0);
    EXPECT_EQ(run.Size().cx, CalcWidth * k);
}

// A drag moves the window as far as the stylus went, in screen pixels; a stylus that wobbles
// by less than the tap tolerance, enlarged, still taps.
TEST_P(ScaledWindow, DragsMoveByScreenPixelsAndTheTapToleranceGrowsWithTheScale) {
    DrivenApp run(nullptr, {0, 0, 800, 600}, GetParam().dpi);
    const int k = Scale();
    const POINT start = run.Place();
    const POINT grip{70 * k, 5 * k};
    run.Drag(grip, {{start.x + grip.x + 60, start.y + grip.y + 36}});
    EXPECT_EQ(run.Place().x, start.x + 60);
    EXPECT_EQ(run.Place().y, start.y + 36);
    EXPECT_EQ(run.app->core.CurrentSettings().MaxPosCalcX, start.x + 60);
    EXPECT_EQ(run.app->core.CurrentSettings().Minimized, 0);

    const POINT place = run.Place();
    run.Drag(grip, {{place.x + grip.x + 2 * k, place.y + grip.y}});
    EXPECT_EQ(run.app->core.CurrentSettings().Minimized, 1);
}

TEST_P(ScaledWindow, TheNotePaneAndTheResizeCornerFollowTheScale) {
    DrivenApp run(
        [] {
            Settings s;
            s.NoteSizeX = 200;
            s.NoteSizeY = 150;
            SaveSettings(s);
        },
        {0, 0, 800, 600}, GetParam().dpi);
    const int k = Scale();
    PaneOf pane(*run.app);
    run.app->core.SetMode(Mode::Note);
    RECT r = pane.Rect();
    EXPECT_EQ(r.left, 2 * k);
    EXPECT_EQ(r.top, 15 * k);
    EXPECT_EQ(r.right, 198 * k);
    EXPECT_EQ(r.bottom, 114 * k);

    // The corner's last screen pixel takes the stylus and the window grows by its travel.
    const POINT place = run.Place();
    const POINT corner{200 * k - 1, 150 * k - 1};
    run.Drag(corner, {{place.x + corner.x + 12 * k, place.y + corner.y + 6 * k}});
    EXPECT_EQ(run.app->core.CurrentSettings().NoteSizeX, 212);
    EXPECT_EQ(run.app->core.CurrentSettings().NoteSizeY, 156);
    EXPECT_EQ(run.Size().cx, 212 * k);
    EXPECT_EQ(run.Size().cy, 156 * k);
}

// Moved to a screen of another scale, the window takes the place the system suggests and
// the new scale at once, and its keys answer at their new size.
TEST(ScreenChange, TheWindowTakesTheNewScaleAtTheSuggestedPlace) {
    DrivenApp run;
    CommandRecorder commands;
    struct Step {
        UINT dpi;
        int scale;
        RECT suggested;
    };
    for (const Step& step : {Step{192, 2, {300, 200, 550, 456}}, Step{288, 3, {40, 30, 300, 280}},
                             Step{96, 1, {100, 60, 225, 188}}}) {
        const int k = step.scale;
        SendMessageW(run.hwnd, WM_DPICHANGED, MAKEWPARAM(step.dpi, step.dpi),
                     reinterpret_cast<LPARAM>(&step.suggested));
        EXPECT_EQ(run.app->Scale(), k);
        const RECT w = run.Window();
        EXPECT_EQ(w.left, step.suggested.left);
        EXPECT_EQ(w.top, step.suggested.top);
        EXPECT_EQ(w.right - w.left, CalcWidth * k);
        EXPECT_EQ(w.bottom - w.top, CalcHeight * k);
        EXPECT_EQ(run.app->core.CurrentSettings().MaxPosCalcX, step.suggested.left);
        EXPECT_EQ(run.app->core.CurrentSettings().MaxPosCalcY, step.suggested.top);
        EXPECT_EQ(SendMessageW(run.app->notes.PaneWindow(), RIM_GETSCREENSCALE, 0, 0), k);
        const KeyButton b = run.app->core.Buttons()[FirstKeypadButton];
        EXPECT_EQ(TapAt(run, commands, (b.x + b.width) * k - 1, (b.y + b.height) * k - 1),
                  Ids{CommandId(b.command)})
            << step.dpi;
    }
}

// Stored note sizes are the art's pixels, so a note window keeps its look on every screen.
TEST(ScreenChange, TheStoredNoteSizeStaysInTheArtsPixels) {
    DrivenApp run([] {
        Settings s;
        s.CalcMode = 0;
        s.NoteSizeX = 200;
        s.NoteSizeY = 150;
        SaveSettings(s);
    });
    const RECT suggested{10, 10, 410, 310};
    SendMessageW(run.hwnd, WM_DPICHANGED, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(run.Size().cx, 400);
    EXPECT_EQ(run.Size().cy, 300);
    run.app->core.SaveSettings();
    Settings stored;
    RegistrySettings().Load(stored);
    EXPECT_EQ(stored.NoteSizeX, 200);
    EXPECT_EQ(stored.NoteSizeY, 150);
    EXPECT_EQ(stored.MaxPosNoteX, 10);
}

} // namespace
