#pragma once
// The content of an ink pane while it is edited: typed text and ink strokes, a selection that
// can cover both, an undo/redo history of reversible edits and the modified flag.
//
// Text positions count UTF-16 units. Line breaks are stored as "\r\n" and a position never
// falls between the two, nor inside a surrogate pair: every edit and caret move keeps to
// whole characters.
#include "ink/ink_content.h"
#include "ink/stroke_geometry.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Who holds the selection: the text part (anchor and caret) and the selected strokes.
struct InkSelection {
    std::size_t anchor = 0;
    std::size_t caret = 0;
    std::vector<std::size_t> strokes; // ascending stroke indices
    friend bool operator==(const InkSelection&, const InkSelection&) = default;
};

// Where a recognized word came from: its ink and the ways the recognizer read it,
// likeliest first (the reading first put in among them).
struct WordOrigin {
    std::vector<InkStroke> ink;
    std::vector<std::u16string> readings;
    // The ink of each character of the first reading, when each was read from ink of its
    // own; empty otherwise.
    std::vector<std::vector<InkStroke>> characters;
};

// A word of the text [start, end) that was recognized from ink. It keeps its origin while
// edits leave it whole; an edit inside it or over it forgets it.
struct RecognizedWord {
    std::size_t start = 0;
    std::size_t end = 0;
    std::shared_ptr<const WordOrigin> origin;
};

// One reversible change: at textPos, removedText became insertedText; removedStrokes (indices
// in the content before) were taken out and insertedStrokes (indices in the content after)
// were put in.
struct InkEdit {
    struct IndexedStroke {
        std::size_t index = 0;
        InkStroke stroke;
    };
    std::size_t textPos = 0;
    std::u16string removedText;
    std::u16string insertedText;
    std::vector<IndexedStroke> removedStrokes;
    std::vector<IndexedStroke> insertedStrokes;
    // Recognized words that the change takes away and puts in (positions in the text
    // before and after it); other words are kept or forgotten as the text change goes.
    std::vector<RecognizedWord> removedWords;
    std::vector<RecognizedWord> insertedWords;
    InkSelection before;
    InkSelection after;
    bool typing = false; // typed characters; a following keystroke may extend it
};

// What edits, undo and redo changed since a view last looked: whether the text changed and
// the area of ink that appeared or went away. everything after a Load.
struct InkChange {
    bool everything = false;
    bool text = false;
    InkRect inkArea;
};

class InkDocument {
public:
    // Steps kept for undo; older ones are forgotten.
    static constexpr std::size_t HistoryLimit = 1000;

    const InkContent& Content() const { return content; }
    const std::u16string& Text() const { return content.text; }
    const std::vector<InkStroke>& Strokes() const { return content.strokes; }

    // Replaces everything (a loaded note): empty selection, no history, not modified.
    void Load(InkContent loaded);

    // --- selection ---------------------------------------------------------------------
    const InkSelection& Selection() const { return selection; }
    std::size_t SelectionStart() const;
    std::size_t SelectionEnd() const;
    bool HasTextSelection() const { return selection.anchor != selection.caret; }
    bool HasSelection() const { return HasTextSelection() || !selection.strokes.empty(); }

    // Edit-control rules: start -1 takes the selection away (caret stays at its end), end -1 or
    // any value past the text means the end, start > end selects backwards. Strokes stay
    // selected as they are.
    void SetTextSelection(std::int64_t start, std::int64_t end);
    // Puts the caret at pos (rounded down to a whole character); extend keeps the anchor.
    void MoveCaret(std::size_t pos, bool extend);
    void SelectStrokes(std::vector<std::size_t> indices);
    void ClearStrokeSelection() { selection.strokes.clear(); }
    void SelectAll();

    // Neighbouring character boundaries (a "\r\n" and a surrogate pair are one character).
    std::size_t PreviousPosition(std::size_t pos) const;
    std::size_t NextPosition(std::size_t pos) const;
    // Ctrl+arrow stops: the start of the word at or before pos, and the start of the next word.
    std::size_t WordStartBefore(std::size_t pos) const;
    std::size_t NextWordStart(std::size_t pos) const;
    // The word at pos (touching it on either side), or else the run of spaces there: what a
    // double-click selects. Never reaches across a line break.
    std::pair<std::size_t, std::size_t> WordAround(std::size_t pos) const;

    // --- edits: each is one undo step and sets the modified flag --------------------------
    // Replaces the text selection with text (line breaks become "\r\n"). typing lets
    // consecutive keystrokes at the caret form a single undo step while they make one burst:
    // a word with the spaces after it, or a line break.
    void InsertText(std::u16string_view text, bool typing = false);
    // Backspace and Delete: the selection when there is one, else the character before or
    // after the caret. Return false when there was nothing to delete.
    bool DeleteBackward();
    bool DeleteForward();
    // Deletes the selected text and strokes; false when nothing was selected.
    bool DeleteSelection();
    void AddStroke(InkStroke stroke);
    // The selected text and strokes, as a cut or copy puts them on the clipboard.
    InkContent SelectedContent() const;
    // Replaces the text selection with pasted.text and adds pasted.strokes, which become
    // the stroke selection. False when pasted is empty.
    bool Paste(const InkContent& pasted);
    // Removes all text and ink; false when the document was already empty.
    bool EraseAll();
    // Takes the given strokes out and puts text in at textPos (recognized handwriting);
    // words are the recognized words of text, their positions counted from its start.
    void ReplaceStrokesWithText(std::vector<std::size_t> strokeIndices, std::size_t textPos,
                                std::u16string_view text,
                                std::vector<RecognizedWord> words = {});
    // Replaces the text [start, end) with text; words are the recognized words the range
    // holds afterwards (positions in the whole text). The caret goes to caretAt.
    void ReplaceRecognized(std::size_t start, std::size_t end, std::u16string_view text,
                           std::vector<RecognizedWord> words, std::size_t caretAt);
    // Turns the recognized word at index back into its ink; false when there is none.
    bool WordToInk(std::size_t index);
    // Moves the selected strokes by (dx, dy) document units; false when none is selected.
    bool MoveSelectedStrokes(std::int32_t dx, std::int32_t dy);

    // --- history and the modified flag ------------------------------------------------------
    bool CanUndo() const { return !undo.empty(); }
    bool CanRedo() const { return !redo.empty(); }
    bool Undo();
    bool Redo();
    // Forgets every undo and redo step, so that nothing before this point can come back.
    void ForgetHistory();
    bool Modified() const { return modified; }
    void SetModified(bool state) { modified = state; }
    // Recognized words, in text order.
    const std::vector<RecognizedWord>& Words() const { return words; }
    // The index of the recognized word that holds pos or touches it.
    std::optional<std::size_t> WordAt(std::size_t pos) const;

    // Raised by every change of text or strokes; the view clears it once it has caught up.
    std::uint64_t Revision() const { return revision; }
    // Hands over what changed since the previous call and starts collecting afresh.
    InkChange TakeChange();

private:
    void Commit(InkEdit edit);
    void Apply(const InkEdit& edit, bool forward);
    std::size_t ClampToBoundary(std::size_t pos) const;
    InkEdit StartEdit() const;
    void RemoveSelectionInto(InkEdit& edit) const;
    void DeleteText(std::size_t start, std::size_t end);
    // Keeps the recognized words in step with text [pos, pos + removed) becoming
    // `inserted` units: words after it move, words it cuts into are forgotten.
    void MoveWords(std::size_t pos, std::size_t removed, std::size_t inserted);

    InkContent content;
    std::vector<RecognizedWord> words;
    InkSelection selection;
    std::deque<InkEdit> undo;
    std::vector<InkEdit> redo;
    bool modified = false;
    std::uint64_t revision = 0;
    InkChange change;
};

// "\r\n", a lone "\r" and a lone "\n" all become "\r\n".
std::u16string NormalizeLineBreaks(std::u16string_view text);
