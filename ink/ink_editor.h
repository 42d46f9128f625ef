#pragma once
// The ink pane's editing: what the pointer, the keys and the edit commands do to the note, and
// how the note maps onto the pane (zoom, scrolling, the text layout, the caret). It knows no
// window system. A front end hands it pointer events in document units, keys as EditKey values
// and commands, and carries out what it reports through InkEditorHost: parts of the pane to
// draw again, the caret, the scroll bars, timers, the pointer capture and the clipboard.
//
// "Pixels" below are the pane's own: (0, 0) is the top-left corner of its client area.
#include "ink/ink_document.h"
#include "ink/ink_renderer.h"
#include "ink/recognizer/recognizer.h"
#include "ink/stroke_geometry.h"
#include "ink/text_layout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inkedit {

// Where the text starts, in document units from the top-left corner.
inline constexpr int TextLeft = 4;
inline constexpr int TextTop = 2;
// Font height of typed text at 100 %, in pixels.
inline constexpr int FontHeight = 13;
// Pen of new strokes.
inline constexpr std::uint16_t NewStrokeWidth = 2;
inline constexpr std::uint32_t NewStrokeColor = 0x000000;
// A press that stays within this many pixels (at screen scale 1) for HoldMilliseconds starts a
// selection. A pen resting a moment before it writes takes well under this.
inline constexpr int HoldSlop = 3;
inline constexpr int HoldMilliseconds = 1000;
// While a drag lies past an edge, the pane scrolls at this pace.
inline constexpr int AutoScrollMilliseconds = 50;
// Halo around selected ink, each side, in pixels at 100 %.
inline constexpr float HaloWidth = 3.0f;

// The keys that edit or move the caret; characters come through InkEditor::Type.
enum class EditKey { Left, Right, Up, Down, Home, End, PageUp, PageDown, Delete, Backspace, Enter };

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
};

// A place in document units, unrounded: the pointer keeps its exact place at every zoom.
struct DocPoint {
    double x = 0;
    double y = 0;
};

// Writing: draws, moves selected ink, places the caret. Selecting: drags a selection
// rectangle over ink whatever the mode (the right button).
enum class PointerButton { Writing, Selecting };

enum class EditorTimer { Hold, AutoScroll };

enum class PointerAction { None, Drawing, SelectingRect, MovingInk, SelectingText };

// Line height and tab spacing of the typed text's font, in pixels.
struct FontMetrics {
    int lineHeight = FontHeight;
    int tabStop = 4 * FontHeight;
};

// A scroll bar: positions 0 to extent - 1, page of them in sight, the first at pos.
struct ScrollRange {
    int extent = 0;
    int page = 0;
    int pos = 0;
};

enum class ScrollAxis { Vertical, Horizontal };

// The control's set-up values, kept as they were given (see ink/rich_ink.h).
struct PaneSettings {
    std::uintptr_t style = 2;
    std::uintptr_t inputMode = 0;
    int zoom = 100;
    int screenScale = 1;
    std::array<std::uintptr_t, 5> setup{1, 1, 2, 1, 1};
    std::array<std::intptr_t, 16> indexed{};

    bool Typing() const { return style == 0x10; }
    bool PointerDraws() const { return inputMode == 0; }
    bool Wrap() const { return setup[0] != 0; }
    bool KeepCaretVisible() const { return setup[1] != 0; }
    bool Ruled() const { return setup[2] == 1; }
    bool SmoothInk() const { return setup[3] != 0; }
    bool HoldSelects() const { return setup[4] != 0; }
    int PageHeightPercent() const;
    // Screen pixels per 100 document units.
    int ScreenZoom() const { return zoom * screenScale; }
};

// What the editor asks of its front end.
class InkEditorHost {
public:
    virtual ~InkEditorHost() = default;
    // The typed text's font at a zoom (screen pixels per 100 document units); CharWidth
    // measures in the font last asked for.
    virtual FontMetrics Font(int screenZoom) = 0;
    virtual int CharWidth(char32_t ch) = 0;
    // The picture of r is out of date.
    virtual void Repaint(const PixelRect& r) = 0;
    // The picture is right, but r must be shown again (the selection rectangle moved over it).
    virtual void Reshow(const PixelRect& r) = 0;
    // The content moved by (dx, dy) pixels: the picture moves with it.
    virtual void Scrolled(int dx, int dy) = 0;
    // The stroke being written has a new piece to draw, at once.
    virtual void LiveStrokeGrew() = 0;
    // The caret stands at r, or (nullopt) is not shown.
    virtual void PlaceCaret(std::optional<PixelRect> r) = 0;
    virtual void SetScrollBar(ScrollAxis axis, const ScrollRange& range) = 0;
    // Shows or hides the horizontal bar; the pane may be resized from inside the call.
    virtual void ShowHorizontalBar(bool shown) = 0;
    virtual void StartTimer(EditorTimer timer, int milliseconds) = 0;
    virtual void StopTimer(EditorTimer timer) = 0;
    virtual void CapturePointer(bool captured) = 0;
    // What the pointer does changed, and with it the pointer's shape.
    virtual void PointerShapeChanged() = 0;
    // A recognized word was tapped (the caret stands in it): its alternates may be offered.
    virtual void WordTapped() = 0;
    // The writer's forms given to SetWriterForms learned from a correction: time to keep them.
    virtual void WriterFormsChanged() = 0;
    // False when the clipboard could not be had.
    virtual bool PutOnClipboard(const InkContent& content) = 0;
    virtual std::optional<InkContent> ReadClipboard() = 0;
};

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

class InkEditor {
public:
    explicit InkEditor(InkEditorHost& host);

    // --- the note -------------------------------------------------------------------------
    const InkDocument& Document() const { return doc; }
    // Replaces the whole note (a note opened): what the pointer was doing ends first.
    void Load(InkContent content);
    // Replaces the text and keeps the ink, as a loaded note.
    void SetText(std::u16string_view text);
    void SetModified(bool modified) { doc.SetModified(modified); }
    void ForgetHistory() { doc.ForgetHistory(); }
    // Whether a note with this much more text and ink (points of the stroke being drawn
    // included) still fits in a note file.
    bool CanAdd(std::size_t textUnits, std::size_t points) const;

    // --- the pane -------------------------------------------------------------------------
    // The pane exists at this size: the first call, once the host can answer.
    void Start(int width, int height);
    void Resize(int width, int height);
    void SetFocused(bool focused);
    const PaneSettings& Settings() const { return settings; }
    // Each returns the previous value.
    std::uintptr_t SetStyle(std::uintptr_t style);
    std::uintptr_t SetInputMode(std::uintptr_t mode);
    // 0 or less is ignored, the rest clamped to 25..400.
    int SetZoom(std::intptr_t percent);
    // Clamped to 1..8.
    int SetScreenScale(std::uintptr_t scale);
    std::uintptr_t SetSetup(std::size_t which, std::uintptr_t value);
    // Indices beyond the sixteen are ignored and return 0.
    std::intptr_t SetIndexed(std::uintptr_t index, std::intptr_t value);

    // --- pointer --------------------------------------------------------------------------
    DocPoint ToDocument(int x, int y) const;
    void PointerDown(DocPoint at, PointerButton button, bool shift);
    void PointerMove(DocPoint at);
    void PointerUp(DocPoint at);
    // A double-click: a word selected in typing mode, another tap in writing mode.
    void DoubleClick(DocPoint at, bool shift);
    void TimerFired(EditorTimer timer);
    // Another window took the pointer: what was done so far is kept.
    void PointerLost();
    PointerAction Action() const { return action; }

    // --- keys and commands ----------------------------------------------------------------
    void Key(EditKey key, KeyModifiers modifiers);
    // A typed character; control characters other than tab are ignored.
    void Type(char32_t ch);
    bool Cut();
    bool Copy();
    bool Paste();
    bool Clear();
    bool Undo();
    bool Redo();
    bool EraseAll();
    // Turns the selected ink (all ink when none is selected) into text at the ink's place.
    bool Recognize();
    // The decimal separator of the values written after recognized sums.
    void SetDecimalSeparator(char16_t separator) { decimalSeparator = separator; }
    // The writer's own forms of characters: Recognize reads with them, and a recognized word
    // corrected (an alternate chosen, or the word retyped with as many characters) teaches
    // them each changed character's ink. Null: none. They must outlive the editor's use.
    void SetWriterForms(recognizer::WriterForms* forms) { writerForms = forms; }

    // --- recognized words (ink_editor_words.cpp) ------------------------------------------
    // The other readings of the recognized word at the caret, likeliest first, at most
    // MaxAlternates; none when the caret is in no recognized word.
    std::vector<std::u16string> Alternates() const;
    // Where that word stands in the pane.
    std::optional<PixelRect> AlternatesWordRect();
    // Replaces that word by `reading` as one step; when its line ends with the value of its
    // sum, the value follows the new sum.
    bool ChooseAlternate(std::u16string_view reading);
    // Turns that word back into its ink, as one step.
    bool WordToInk();

    // Everything, ink included (Ctrl+A).
    void SelectAll();
    void SelectAllText();
    void SelectAllInk();
    // Edit-control rules (0, -1 selects the whole note, ink included).
    void SetSelection(std::int64_t start, std::int64_t end);

    // --- scrolling ------------------------------------------------------------------------
    void ScrollTo(int y);
    void ScrollXTo(int x);
    int ScrollX() const { return scrollX; }
    int ScrollY() const { return scrollY; }

    // --- what the picture shows -----------------------------------------------------------
    // Pixels per document unit.
    double Scale() const { return settings.ScreenZoom() / 100.0; }
    int Width() const { return width; }
    int Height() const { return height; }
    const TextLayout& Layout();
    int LineHeight() const { return font.lineHeight; }
    // Where the text starts in the pane: left edge and top of the first line.
    int TextLeftPx() const;
    int TextTopPx() const;
    PixelRect LineRect(std::size_t line) const;
    const std::vector<InkRect>& Bounds();
    // The stroke being written (no points when none is).
    const InkStroke& LiveStroke() const { return live; }
    // How far the selected ink is being dragged.
    InkPoint MoveOffset() const {
        return action == PointerAction::MovingInk ? moveOffset : InkPoint{};
    }
    // The selection rectangle's outline while one is dragged.
    std::optional<PixelRect> Band() const;
    PixelRect DocRectToPixels(const InkRect& r) const;
    InkRect PixelsToDocRect(const PixelRect& r) const;

private:
    int ToPixelX(double x) const;
    int ToPixelY(double y) const;
    InkPoint Rounded(DocPoint p) const;
    int TextIndentPx() const;

    // editing (ink_editor.cpp)
    // Runs an edit or a change of the selection, then repaints what it changed and, unless
    // told otherwise, keeps the caret in sight.
    template <typename Edit> bool Edited(Edit edit, bool showCaret = true) {
        const InkSelection before = doc.Selection();
        const bool done = edit();
        preferredX = -1;
        Refresh(before);
        if (showCaret)
            ScrollCaretIntoView();
        return done;
    }
    void Refresh(const InkSelection& before);
    void AfterKey(const InkSelection& before);
    void MoveVertically(EditKey key, bool extend);
    void MoveAlongLine(EditKey key, KeyModifiers modifiers);
    void ApplyZoom(int zoom, int screenScale);

    // recognized words (ink_editor_words.cpp)
    std::optional<std::size_t> WordAtCaret() const;
    // Teaches the writer's forms the characters of `origin`'s ink that `corrected` reads
    // otherwise than the recognizer did.
    void LearnCorrection(const WordOrigin& origin, std::u16string_view corrected);
    // Typing a character: a recognized word typed over is followed, and once the typing
    // over it ends, learned from.
    void FollowRetyping(std::u16string_view typed);
    void FinishRetyping();
    // A tap in typing mode: a recognized word under it is reported.
    void TapToType();
    std::vector<RecognizedWord> RecognizedWords(const InkRecognition& read,
                                                const std::vector<InkStroke>& ink,
                                                std::size_t offset) const;

    // pointer gestures (ink_editor_pointer.cpp)
    std::size_t PositionAt(DocPoint at);
    InkRect SelectedInkBounds();
    void PressToWrite(InkPoint at);
    void PressToType(DocPoint at, bool shift);
    void AddLinesDownTo(DocPoint at);
    bool RecordPoint(InkPoint at);
    void StartDrawing(InkPoint at);
    void StartRectangle(InkPoint at);
    void Track(DocPoint at);
    void TrackRectangle(InkPoint at);
    void TrackMove(InkPoint at);
    void FinishDrawing();
    void FinishRectangle();
    void FinishMove();
    void Finish();
    void EndPointer();
    void OnHold();
    void OnAutoScroll();
    // How far the pointer lies beyond the pane's edges, in pixels; 0, 0 inside.
    std::pair<int, int> Overshoot() const;
    void RepaintBand();

    // view (ink_editor_view.cpp)
    void RepaintAll();
    void RepaintDocRect(const InkRect& r);
    void RepaintText();
    ShownText TextAsShown();
    void UpdateScrollRange();
    void UpdateHorizontalRange(int contentRight);
    void ScrollCaretIntoView();
    void UpdateCaret();
    int MaxScrollY() const;
    int MaxScrollX() const;

    InkEditorHost& host;
    InkDocument doc;
    PaneSettings settings;
    bool focused = false;

    // View: pane size, scroll offsets in pixels, the font and the text layout.
    int width = 0;
    int height = 0;
    int scrollX = 0;
    int scrollY = 0;
    int verticalExtent = 1;
    int horizontalExtent = 0;   // while the horizontal bar shows
    bool horizontalBar = false; // shown while the content is wider than the pane
    FontMetrics font;
    std::optional<TextLayout> layout;
    std::uint64_t layoutRevision = 0;
    int layoutWidth = -1;
    int layoutZoom = 0;
    int textBottom = 0;          // pixels (unscrolled) below the last text line
    std::vector<InkRect> bounds; // of each stroke
    std::uint64_t boundsRevision = ~std::uint64_t{0};
    ShownText shownText; // the text lines as last drawn; only lines that differ are redrawn
    bool shownTextValid = false;
    int preferredX = -1; // caret x kept across up and down moves
    char16_t decimalSeparator = u'.';
    recognizer::WriterForms* writerForms = nullptr;
    // A recognized word being typed over: where it started, where it came from and what
    // has been typed in its place so far.
    struct Retyping {
        std::size_t start = 0;
        std::shared_ptr<const WordOrigin> origin;
        std::u16string typed;
    };
    std::optional<Retyping> retyping;

    // Pointer: what the pressed button is doing.
    PointerAction action = PointerAction::None;
    DocPoint press;
    int pointerX = 0;           // pixels of the latest place while pressed: where the pane
    int pointerY = 0;           // scrolls from and what lies under it after a scroll
    bool autoScrolling = false; // the auto-scroll timer runs
    bool pressMoved = false;
    bool pressDeselected = false; // the press took a selection away: a tap does nothing more
    InkStroke live;               // the stroke being written
    bool holdStroke = false;      // the rectangle began as a held stroke, kept in `live`
    InkPoint rectStart;
    InkPoint rectEnd;
    InkPoint moveStart;
    InkPoint moveOffset;
};

} // namespace inkedit
