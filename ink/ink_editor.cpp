// The note's edits: keys, typed characters and the edit commands, each followed by the
// repaint of what it changed.
#include "ink/ink_editor.h"

#include "ink/ink_format.h"
#include "ink/ink_placement.h"
#include "ink/recognizer/recognizer.h"
#include "ink/written_sums.h"

#include <algorithm>
#include <cmath>

namespace inkedit {
namespace {

std::size_t PointCount(const std::vector<InkStroke>& strokes) {
    std::size_t n = 0;
    for (const InkStroke& s : strokes)
        n += s.points.size();
    return n;
}

// Whether the note stays within what a note file can hold with `added` put in.
bool StillFits(const InkDocument& doc, const InkContent& added) {
    // Worked case: pasting "a\nb" (3 units) is counted as 6, though it grows only to 4 units once
    // "\r\n" replaces the "\n".
    if (doc.Text().size() + added.text.size() * 2 > InkMaxTextUnits)
        return false; // counted twice: line breaks may grow to "\r\n"
    if (doc.Strokes().size() + added.strokes.size() > InkMaxStrokes)
        return false;
    return PointCount(doc.Strokes()) + PointCount(added.strokes) <= InkMaxTotalPoints;
}

// Indices 0 to n-1 in ascending order, matching the order InkSelection.strokes keeps; for example,
// 3 strokes give {0, 1, 2}. With no ink the result is empty.
std::vector<std::size_t> AllStrokes(const InkDocument& doc) {
    std::vector<std::size_t> all(doc.Strokes().size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    return all;
}

} // namespace

// A nonzero point count is refused once the stroke being written holds InkMaxPointsPerStroke
// points. The text, stroke-count and total-point limits are then checked against the document as
// it stands.
bool InkEditor::CanAdd(std::size_t textUnits, std::size_t points) const {
    if (points > 0 && live.points.size() >= InkMaxPointsPerStroke)
        return false;
    return doc.Text().size() + textUnits <= InkMaxTextUnits &&
           doc.Strokes().size() < InkMaxStrokes &&
           PointCount(doc.Strokes()) + points <= InkMaxTotalPoints;
}

void InkEditor::Load(InkContent content) {
    EndPointer(); // a stroke being written belongs to the note that is going away
    // The word being typed over is dropped, because its start position points into text that is
    // about to be replaced.
    retyping.reset();
    doc.Load(std::move(content));
    ScrollTo(0);
    Refresh(doc.Selection());
}

void InkEditor::SetText(std::u16string_view text) {
    // Goes through doc.Load with the current strokes, so the selection, the undo history and the
    // modified flag are reset as for an opened note. The text is normalized first because every
    // document position assumes "\r\n" breaks.
    retyping.reset();
    doc.Load({NormalizeLineBreaks(text), doc.Strokes()});
    Refresh(doc.Selection());
}

// --- settings -------------------------------------------------------------------------------

std::uintptr_t InkEditor::SetStyle(std::uintptr_t style) {
    const std::uintptr_t previous = settings.style;
    settings.style = style;
    // Only the caret is redone; nothing is repainted.
    UpdateCaret();
    return previous;
}

std::uintptr_t InkEditor::SetInputMode(std::uintptr_t mode) {
    const std::uintptr_t previous = settings.inputMode;
    // Stored only; it takes effect through PointerDraws() on the next pointer press.
    settings.inputMode = mode;
    return previous;
}

int InkEditor::SetZoom(std::intptr_t percent) {
    const int previous = settings.zoom;
    // Clamping happens in intptr_t before the narrowing cast: 1000 becomes 400 and 10 becomes 25.
    // A value of 0 or less leaves the zoom alone but still returns the previous value.
    if (percent > 0)
        ApplyZoom(static_cast<int>(std::clamp<std::intptr_t>(percent, 25, 400)),
                  settings.screenScale);
    return previous;
}

int InkEditor::SetScreenScale(std::uintptr_t scale) {
    const int previous = settings.screenScale;
    // The clamp is unsigned, so 0 becomes 1 and 20 becomes 8.
    ApplyZoom(settings.zoom, static_cast<int>(std::clamp<std::uintptr_t>(scale, 1, 8)));
    return previous;
}

std::uintptr_t InkEditor::SetSetup(std::size_t which, std::uintptr_t value) {
    const std::uintptr_t previous = settings.setup[which];
    settings.setup[which] = value;
    // Wrapping, ruling and the page height change the picture.
    layoutWidth = -1;
    UpdateScrollRange();
    RepaintAll();
    return previous;
}

std::intptr_t InkEditor::SetIndexed(std::uintptr_t index, std::intptr_t value) {
    // An out-of-range index stores nothing. A stored value only affects the scroll range, not the
    // picture.
    if (index >= settings.indexed.size())
        return 0;
    const std::intptr_t previous = settings.indexed[index];
    settings.indexed[index] = value;
    UpdateScrollRange();
    return previous;
}

// --- keys -----------------------------------------------------------------------------------

// Repaints what an edit or a caret move changed and keeps the caret in sight.
void InkEditor::AfterKey(const InkSelection& before) {
    Refresh(before);
    ScrollCaretIntoView();
}

void InkEditor::MoveAlongLine(EditKey key, KeyModifiers mods) {
    const std::size_t caret = doc.Selection().caret;
    const bool left = key == EditKey::Left;
    switch (key) {
    case EditKey::Left:
    case EditKey::Right:
        // Ctrl jumps by words. Without Ctrl or Shift, an existing text selection collapses to its
        // near edge instead of moving a character: with 3..7 selected, Left puts the caret at 3.
        if (mods.ctrl)
            doc.MoveCaret(left ? doc.WordStartBefore(caret) : doc.NextWordStart(caret), mods.shift);
        else if (!mods.shift && doc.HasTextSelection())
            doc.MoveCaret(left ? doc.SelectionStart() : doc.SelectionEnd(), false);
        else
            doc.MoveCaret(left ? doc.PreviousPosition(caret) : doc.NextPosition(caret), mods.shift);
        break;
    default: {
        const TextLayout& lines = Layout();
        const TextLine& line = lines.Lines()[lines.LineOf(caret)];
        const bool home = key == EditKey::Home;
        // Home and End use the layout line that holds the caret, so on a wrapped paragraph they
        // stop at the shown line's ends. Ctrl+Home and Ctrl+End go to 0 or to the end of the text.
        if (mods.ctrl)
            doc.MoveCaret(home ? 0 : doc.Text().size(), mods.shift);
        else
            doc.MoveCaret(home ? line.start : line.end, mods.shift);
        break;
    }
    }
}

// Up and down a line or a pane's height of lines; the caret keeps the x it had before the
// first of these moves.
void InkEditor::MoveVertically(EditKey key, bool extend) {
    const TextLayout& lines = Layout();
    const std::size_t caret = doc.Selection().caret;
    const auto line = static_cast<long long>(lines.LineOf(caret));
    const auto last = static_cast<long long>(lines.Lines().size()) - 1;
    // This is set only when negative, that is, on the first vertical move of a series; Key resets
    // it after any other key.
    if (preferredX < 0)
        preferredX = lines.XOf(caret);
    // Lines per page, at least 1: for example, a height of 130 with a line height of 13 gives 10.
    // Signed long long keeps line - page from wrapping below zero.
    const long long page = std::max(1, height / std::max(1, font.lineHeight));
    long long target = line;
    switch (key) {
    case EditKey::Up:
        // Up on the first line goes to the start of the text, and Down on the last line goes to
        // its end, instead of staying put.
        if (line == 0)
            return doc.MoveCaret(0, extend);
        target = line - 1;
        break;
    case EditKey::Down:
        if (line >= last)
            return doc.MoveCaret(doc.Text().size(), extend);
        target = line + 1;
        break;
    case EditKey::PageUp: target = std::max(0LL, line - page); break;
    default: target = std::min(last, line + page); break;
    }
    doc.MoveCaret(lines.PositionAt(static_cast<std::size_t>(target), preferredX), extend);
}

void InkEditor::Key(EditKey key, KeyModifiers mods) {
    // Any key ends a retyping burst before it acts.
    FinishRetyping();
    const InkSelection before = doc.Selection();
    switch (key) {
    case EditKey::Up:
    case EditKey::Down:
    case EditKey::PageUp:
    case EditKey::PageDown: MoveVertically(key, mods.shift); break;
    case EditKey::Left:
    case EditKey::Right:
    case EditKey::Home:
    case EditKey::End: MoveAlongLine(key, mods); break;
    case EditKey::Delete: doc.DeleteForward(); break;
    case EditKey::Backspace: doc.DeleteBackward(); break;
    case EditKey::Enter:
        // "\r\n" needs 2 units. When the note is full, the key does nothing at all, not even a
        // repaint.
        if (!CanAdd(2, 0))
            return;
        doc.InsertText(u"\r\n", true);
        break;
    }
    const bool moved = key != EditKey::Delete && key != EditKey::Backspace && key != EditKey::Enter;
    // After a caret move that leaves no text selected, the ink selection goes too. Shift+arrow
    // that keeps text selected leaves the strokes selected.
    if (moved && !doc.HasTextSelection())
        doc.ClearStrokeSelection();
    if (key != EditKey::Up && key != EditKey::Down && key != EditKey::PageUp &&
        key != EditKey::PageDown)
        preferredX = -1;
    AfterKey(before);
}

void InkEditor::Type(char32_t ch) {
    if ((ch < 32 && ch != u'\t') || ch == 127 || ch > 0x10FFFF)
        return;
    std::u16string unit;
    // UTF-16 encoding of a character beyond the basic plane. Worked case: U+1F600 gives 0xF600
    // after subtracting 0x10000. Its high 10 bits, 0x3D, give 0xD83D, and its low 10 bits, 0x200,
    // give 0xDE00.
    if (ch >= 0x10000) {
        unit += static_cast<char16_t>(0xD800 + ((ch - 0x10000) >> 10));
        unit += static_cast<char16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF));
    } else {
        unit += static_cast<char16_t>(ch);
    }
    // The limit is checked before FollowRetyping, so a refused character is not followed as
    // retyping.
    if (!CanAdd(unit.size(), 0))
        return;
    const InkSelection before = doc.Selection();
    // Called before InsertText, so it sees the caret and the text before the character goes in.
    FollowRetyping(unit);
    doc.InsertText(unit, true);
    preferredX = -1;
    AfterKey(before);
}

// --- commands -------------------------------------------------------------------------------

bool InkEditor::Copy() {
    const InkContent selected = doc.SelectedContent();
    // An empty selection returns false without touching the clipboard.
    if (selected.text.empty() && selected.strokes.empty())
        return false;
    return host.PutOnClipboard(selected);
}

bool InkEditor::Cut() {
    // Clear runs only when Copy succeeded, so a clipboard failure deletes nothing.
    return Copy() && Clear();
}

bool InkEditor::Clear() {
    return Edited([&] { return doc.DeleteSelection(); });
}

bool InkEditor::Paste() {
    const std::optional<InkContent> content = host.ReadClipboard();
    // Too-large content is refused before anything changes, so no undo step is made.
    if (!content || !StillFits(doc, *content))
        return false;
    return Edited([&] { return doc.Paste(*content); });
}

bool InkEditor::Undo() {
    return Edited([&] { return doc.Undo(); });
}

bool InkEditor::Redo() {
    return Edited([&] { return doc.Redo(); });
}

bool InkEditor::EraseAll() {
    // The caret is not scrolled into view, unlike Clear.
    return Edited([&] { return doc.EraseAll(); }, false);
}

void InkEditor::SelectAll() {
    Edited([&] {
        doc.SelectAll();
        return true;
    });
}

// Unlike SelectAll, this and SelectAllInk keep the scroll position, and each leaves the other part
// of the selection as it was.
void InkEditor::SelectAllText() {
    Edited(
        [&] {
            doc.SetTextSelection(0, -1);
            return true;
        },
        false);
}

void InkEditor::SelectAllInk() {
    Edited(
        [&] {
            doc.SelectStrokes(AllStrokes(doc));
            return true;
        },
        false);
}

void InkEditor::SetSelection(std::int64_t start, std::int64_t end) {
    // (0, -1) selects the whole note, ink included. Any other range selects text only and drops
    // the ink selection.
    if (start == 0 && end == -1)
        return SelectAll();
    Edited([&] {
        doc.SetTextSelection(start, end);
        doc.ClearStrokeSelection();
        return true;
    });
}

bool InkEditor::Recognize() {
    std::vector<std::size_t> indices = doc.Selection().strokes;
    // With no ink selected, every stroke is read; with no ink at all, nothing happens.
    if (indices.empty())
        indices = AllStrokes(doc);
    if (indices.empty())
        return false;
    std::vector<InkStroke> ink;
    InkRect area;
    for (std::size_t i : indices) {
        ink.push_back(doc.Strokes()[i]);
        area = area.United(StrokeBounds(ink.back()));
    }
    // Retyping is finished before the text changes under it.
    FinishRetyping();
    InkRecognition read = writerForms ? RecognizeInkWords(ink, *writerForms) : RecognizeInkWords(ink);
    SolveWrittenSums(read, decimalSeparator);
    const std::u16string& text = read.text;
    // Ink that reads as nothing stays ink: the user's writing is never thrown away.
    if (text.empty() || !CanAdd(text.size() * 2 + 2 * MaxBlankLines, 0))
        return false;

    const TextLayout& lines = Layout();
    // The vertical middle of the ink in pane pixels. Worked case: top 100 and bottom 140 at scale
    // 1.5 with scrollY 30 give 120 * 1.5 - 30 = 150. With a text top of 3 and a line height of 20,
    // that is line floor(147 / 20) = 7.
    const double middle = (area.top + area.bottom) / 2.0 * Scale() - scrollY;
    const auto line =
        static_cast<long long>(std::floor((middle - TextTopPx()) / std::max(1, font.lineHeight)));
    const int x = ToPixelX(area.left) - TextLeftPx();
    const InkTextPlacement place = PlaceRecognizedText(lines, doc.Text(), line, x, text);

    const InkSelection before = doc.Selection();
    // The separators put in before the text are blanks and line breaks; the text starts
    // with a character of its own.
    const std::size_t offset = place.text.find_first_not_of(u" \t\r\n");
    // Removing the strokes and inserting the text happen as a single edit, so one Undo brings the
    // ink back.
    doc.ReplaceStrokesWithText(std::move(indices), place.position, place.text,
                               RecognizedWords(read, ink, offset));
    AfterKey(before);
    return true;
}

} // namespace inkedit
