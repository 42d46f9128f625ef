/*
 * Shared setup for the InkEditor tests: a fake host records what the editor asks of it, such as
 * repaints, the caret, scroll bars, timers, capture and the clipboard. The fixture starts the
 * editor on a 240 by 200 pane and has helpers for the pen and keyboard modes, typed keys and
 * pointer drags. Pointer helpers take pane pixels and turn them into document points with the
 * editor's own conversion, so zoom and scroll are respected.
 */
#pragma once
// An InkEditor over a host that records what the editor asks of it, with a font whose every
// character is CharPx pixels wide and whose lines are LinePx apart at 100 %.
#include "ink/ink_editor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace inkedit_test {

using namespace inkedit;

// At 100 %, column c of a line starts at x = 4 + c * CharPx and line n starts at y = 2 + n *
// LinePx, as the caret and click tests compute.
inline constexpr int CharPx = 6;
inline constexpr int LinePx = 16;
inline constexpr int PaneWidth = 240;
inline constexpr int PaneHeight = 200;

class RecordingHost : public InkEditorHost {
public:
    FontMetrics Font(int screenZoom) override {
        zoom = screenZoom;
        // At 100 % this gives 16 and 48 px; at 200 % it gives 32 and 96.
        return {LinePx * screenZoom / 100, 8 * CharPx * screenZoom / 100};
    }
    // Uses the zoom saved by the last Font call, so at 200 % each character is 12 px wide.
    int CharWidth(char32_t) override { return CharPx * zoom / 100; }
    void Repaint(const PixelRect& r) override { repaints.push_back(r); }
    void Reshow(const PixelRect&) override {}
    void Scrolled(int, int) override {}
    void LiveStrokeGrew() override { ++liveGrowths; }
    void PlaceCaret(std::optional<PixelRect> r) override { caret = r; }
    void SetScrollBar(ScrollAxis axis, const ScrollRange& range) override {
        (axis == ScrollAxis::Vertical ? vertical : horizontal) = range;
    }
    void ShowHorizontalBar(bool shown) override { horizontalShown = shown; }
    void StartTimer(EditorTimer timer, int) override { Running(timer) = true; }
    void StopTimer(EditorTimer timer) override { Running(timer) = false; }
    void CapturePointer(bool captured) override { capture = captured; }
    void PointerShapeChanged() override {}
    void WordTapped() override { ++wordTaps; }
    void WriterFormsChanged() override { ++formChanges; }
    // Always succeeds, and ReadClipboard hands back the same content, so tests feed Paste by
    // setting host.clipboard directly or empty it with reset.
    bool PutOnClipboard(const InkContent& content) override {
        clipboard = content;
        return true;
    }
    std::optional<InkContent> ReadClipboard() override { return clipboard; }

    // Any timer other than Hold maps to the auto-scroll flag, so StartTimer and StopTimer share
    // this one switch.
    bool& Running(EditorTimer timer) {
        return timer == EditorTimer::Hold ? holdTimer : autoScrollTimer;
    }

    // Stays at 100 until the editor first calls Font.
    int zoom = 100;
    std::vector<PixelRect> repaints;
    int liveGrowths = 0;
    int wordTaps = 0;
    int formChanges = 0;
    std::optional<PixelRect> caret;
    ScrollRange vertical;
    ScrollRange horizontal;
    bool horizontalShown = false;
    bool holdTimer = false;
    bool autoScrollTimer = false;
    bool capture = false;
    std::optional<InkContent> clipboard;
};

class InkEditorTest : public ::testing::Test {
protected:
    // The pane size set here drives wrapping, page moves and the edges past which dragging
    // scrolls.
    InkEditorTest() { editor.Start(PaneWidth, PaneHeight); }

    // The settings these tests use for pen writing: style 2, input mode 0 and the given zoom.
    void Writing(int zoom = 100) {
        editor.SetStyle(2);
        editor.SetInputMode(0);
        editor.SetZoom(zoom);
    }
    // Also gives the editor focus, since the caret is placed only while focused.
    void Typing() {
        editor.SetStyle(0x10);
        editor.SetInputMode(1);
        editor.SetZoom(100);
        editor.SetFocused(true);
    }
    // \r becomes Enter and \b Backspace; every other unit is typed as a character.
    void Type(std::u16string_view keys) {
        for (char16_t ch : keys) {
            if (ch == u'\r')
                editor.Key(EditKey::Enter, {});
            else if (ch == u'\b')
                editor.Key(EditKey::Backspace, {});
            else
                editor.Type(ch);
        }
    }
    // A press, moves and a release at pane pixels.
    void Drag(std::vector<std::pair<int, int>> path,
              PointerButton button = PointerButton::Writing) {
        // A path of one point is a press and a release at the same place, which Tap uses.
        editor.PointerDown(At(path.front()), button, false);
        for (std::size_t i = 1; i < path.size(); ++i)
            editor.PointerMove(At(path[i]));
        editor.PointerUp(At(path.back()));
    }
    void Tap(int x, int y) { Drag({{x, y}}); }
    DocPoint At(std::pair<int, int> p) const { return editor.ToDocument(p.first, p.second); }
    std::pair<std::size_t, std::size_t> Selection() const {
        return {editor.Document().SelectionStart(), editor.Document().SelectionEnd()};
    }
    const std::u16string& Text() const { return editor.Document().Text(); }
    const std::vector<InkStroke>& Strokes() const { return editor.Document().Strokes(); }

    RecordingHost host;
    // Declared after host, so the host already exists when the editor is constructed with it.
    InkEditor editor{host};
};

inline InkStroke Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    return InkStroke{{{x0, y0}, {x1, y1}}, 2, 0};
}

} // namespace inkedit_test
