#pragma once
// State of one "RichInk" window and the handlers its window procedure hands messages to.
// Private to the control's sources.
#include "ink/ink_document.h"
#include "ink/ink_renderer.h"
#include "ink/rich_ink.h"
#include "ink/stroke_geometry.h"
#include "ink/text_layout.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace richink {

// Where the text starts, in document units from the top-left corner.
inline constexpr int TextLeft = 4;
inline constexpr int TextTop = 2;
// Font height of typed text at 100 %, in pixels.
inline constexpr int FontHeight = 13;
// Pen of new strokes.
inline constexpr std::uint16_t NewStrokeWidth = 2;
inline constexpr std::uint32_t NewStrokeColor = 0x000000;
// A press that stays within this many pixels for HoldMilliseconds starts a selection. A pen
// resting a moment before it writes takes well under this.
inline constexpr int HoldSlop = 3;
inline constexpr UINT HoldMilliseconds = 1000;
inline constexpr UINT_PTR HoldTimer = 1;
// While a drag lies past the top or bottom edge, the pane scrolls at this pace.
inline constexpr UINT_PTR AutoScrollTimer = 2;
inline constexpr UINT AutoScrollMilliseconds = 50;

struct Settings {
    WPARAM style = 2;
    WPARAM inputMode = 0;
    int zoom = 100;
    int screenScale = 1;
    std::array<WPARAM, 5> setup{1, 1, 2, 1, 1}; // set-up 1 to 5, see rich_ink.h
    std::array<LPARAM, 16> indexed{};

    bool Typing() const { return style == 0x10; }
    bool PointerDraws() const { return inputMode == 0; }
    bool Wrap() const { return setup[0] != 0; }
    bool KeepCaretVisible() const { return setup[1] != 0; }
    bool Ruled() const { return setup[2] == 1; }
    bool SmoothInk() const { return setup[3] != 0; }
    bool HoldSelects() const { return setup[4] != 0; }
    int PageHeightPercent() const;
    // The zoom in screen pixels: percent of the document's units.
    int ScreenZoom() const { return zoom * screenScale; }
};

enum class PointerAction { None, Drawing, SelectingRect, MovingInk, SelectingText };

// One line of text as the picture shows it: its characters and its selection mark.
struct ShownLine {
    bool present = false; // false below the last line
    std::u16string text;
    std::size_t markStart = 0;
    std::size_t markEnd = 0;
    bool breakMarked = false;
    friend bool operator==(const ShownLine&, const ShownLine&) = default;
};

// The text lines in sight as last drawn.
struct ShownText {
    int scrollX = 0;
    int scrollY = 0;
    std::size_t firstLine = 0;
    std::vector<ShownLine> lines;
};

struct RichInkControl {
    HWND hwnd = nullptr;
    InkDocument doc;
    Settings settings;

    // View: client size, vertical scroll offset in pixels, the font and text layout.
    SIZE client{};
    int scrollY = 0;
    int scrollX = 0;
    bool horizontalBar = false; // shown while the content is wider than the pane
    HFONT font = nullptr;
    int fontZoom = 0;
    int lineHeight = FontHeight;
    int tabStop = 8 * FontHeight / 2;
    std::vector<std::int16_t> charWidths; // of each UTF-16 unit in the font, -1 until measured
    HDC measureDC = nullptr;
    HGDIOBJ measureOldFont = nullptr;
    std::optional<TextLayout> layout;
    std::uint64_t layoutRevision = 0;
    int layoutWidth = -1;
    int layoutZoom = 0;
    int textBottom = 0;          // document pixels (unscrolled) below the last text line
    std::vector<InkRect> bounds; // of each stroke, document units
    std::uint64_t boundsRevision = ~std::uint64_t{0};

    // Off-screen picture of the whole client area, kept up to date except for `damage`.
    HDC cacheDC = nullptr;
    HBITMAP cacheBitmap = nullptr;
    HGDIOBJ cacheOldBitmap = nullptr;
    std::uint32_t* cachePixels = nullptr; // the bitmap's own pixels, where ink is drawn
    SIZE cacheSize{};
    InkRenderer inkRenderer;
    InkTrail trail;      // the stroke being written, as drawn so far
    POINT trailScroll{}; // scroll offsets the trail's coverage belongs to
    RECT damage{};
    // The text lines as last drawn; only lines that differ are drawn again after an edit.
    ShownText shownText;
    bool shownTextValid = false;

    // Pointer: what the pressed button is doing.
    PointerAction action = PointerAction::None;
    POINT pressPx{};
    POINT lastPointer{};        // client point of the latest move while pressed
    bool autoScrolling = false; // AutoScrollTimer runs
    bool pressMoved = false;
    InkStroke live;          // the stroke being written
    bool holdStroke = false; // the rectangle began as a held stroke, kept in `live`
    InkPoint rectStart{};
    InkPoint rectEnd{};
    InkPoint moveStart{};
    InkPoint moveOffset{};
    int preferredX = -1; // caret x kept across up/down moves

    bool focused = false;
    bool caretShown = false;
    SIZE caretSize{};
    RECT caretRect{}; // where the caret stands in the client area while shown
};

// --- view (rich_ink_view_win.cpp) ----------------------------------------------------------
double Scale(const RichInkControl& c);
POINT DocToClient(const RichInkControl& c, InkPoint p);
InkPoint ClientToDoc(const RichInkControl& c, POINT p);
RECT DocRectToClient(const RichInkControl& c, const InkRect& r);
const TextLayout& Layout(RichInkControl& c);
const std::vector<InkRect>& Bounds(RichInkControl& c);
// Client rectangle of a text line.
RECT LineRect(RichInkControl& c, std::size_t line);
// Left edge of the text: the indent at the zoom, less the horizontal scroll.
int TextLeftPx(const RichInkControl& c);
int TextIndentPx(const RichInkControl& c);
int TextTopPx(const RichInkControl& c);
// Shows the pane at `zoom` on a screen of `screenScale`, the top of the view kept in place.
void ApplyZoom(RichInkControl& c, int zoom, int screenScale);
void UpdateScrollRange(RichInkControl& c);
void ScrollTo(RichInkControl& c, int y);
void ScrollXTo(RichInkControl& c, int x);
void ScrollCaretIntoView(RichInkControl& c);
void UpdateCaret(RichInkControl& c);
void DestroyView(RichInkControl& c);

// --- painting (rich_ink_paint_win.cpp) ---------------------------------------------------
void Damage(RichInkControl& c, const RECT& r);
void DamageAll(RichInkControl& c);
void DamageDocRect(RichInkControl& c, const InkRect& r);
void DamageText(RichInkControl& c);
// Redraws what the last document changes and the selection change touched.
void RefreshAfter(RichInkControl& c, const InkSelection& before);
void Paint(RichInkControl& c);
// Copies the whole up-to-date picture into dc (WM_PRINTCLIENT).
void PrintClient(RichInkControl& c, HDC dc);
void EnsureCache(RichInkControl& c);
// Draws the newest segment of the stroke being written into the picture and shows it on the
// screen at once, without waiting for a paint.
void DrawLiveSegment(RichInkControl& c);
void DestroyCache(RichInkControl& c);

// --- pointer and keyboard (rich_ink_input_win.cpp) ---------------------------------------
void OnButtonDown(RichInkControl& c, POINT p, bool shift, bool selectOnly);
void OnMouseMove(RichInkControl& c, POINT p);
// Follows the pressed pointer to p: extends the stroke, the rectangle, the move or the text
// selection.
void TrackPointer(RichInkControl& c, POINT p);
void OnAutoScrollTimer(RichInkControl& c);
void OnButtonUp(RichInkControl& c, POINT p);
void OnHoldTimer(RichInkControl& c);
// A double-click: a word selected in typing mode, another tap in writing mode.
void OnDoubleClick(RichInkControl& c, POINT p, bool shift);
// The pointer's shape for what it does now: writing, typing, or a selection rectangle.
LPCWSTR PointerCursor(const RichInkControl& c);
void ShowPointerCursor(const RichInkControl& c);
// The selection rectangle's outline between two client points, as drawn.
RECT BandRect(POINT a, POINT b);
void OnCaptureLost(RichInkControl& c);
// Finishes what the pressed pointer was doing and lets the capture go.
void EndPointer(RichInkControl& c);
void OnKeyDown(RichInkControl& c, WPARAM key);
void OnChar(RichInkControl& c, WPARAM ch);

// --- edit commands (rich_ink_edit_win.cpp) -----------------------------------------------
LRESULT Cut(RichInkControl& c);
LRESULT Copy(RichInkControl& c);
LRESULT Paste(RichInkControl& c);
LRESULT Clear(RichInkControl& c);
bool CanPaste();
// Whether a note with this much more text and ink (points of the stroke being drawn
// included) still fits in a note file.
bool CanAdd(const RichInkControl& c, std::size_t textUnits, std::size_t points);
LRESULT Recognize(RichInkControl& c);
LRESULT StreamOut(RichInkControl& c, EDITSTREAM* stream);
LRESULT StreamIn(RichInkControl& c, EDITSTREAM* stream);

} // namespace richink
