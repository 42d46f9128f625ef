/*
 * Keeps a note's text and ink strokes together with a selection, a list of recognized words tied
 * to text ranges, and undo and redo stacks. Each change is built as an InkEdit that records the
 * text replaced at one position, the strokes taken and put by index, the recognized words removed
 * and added, and the selection before and after. Commit applies an edit through Apply and stores
 * it; Undo and Redo replay it backward or forward. Apply also shifts recognized words, splices
 * strokes and gathers a change record that TakeChange hands out once. Text positions are kept off
 * the middle of CRLF and surrogate pairs.
 */
#include "ink/ink_document.h"

#include <algorithm>
#include <utility>

namespace {

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// True when pos splits "\r\n" or a surrogate pair.
bool InsideCharacter(const std::u16string& text, std::size_t pos) {
    // Position 0 and the end cannot split anything. Example: in a\r\nb, position 2 lies between \r
    // and \n, so the result is true.
    if (pos == 0 || pos >= text.size())
        return false;
    const char16_t before = text[pos - 1];
    const char16_t at = text[pos];
    return (before == u'\r' && at == u'\n') || (IsHighSurrogate(before) && IsLowSurrogate(at));
}

// Takes the strokes listed in out away and puts those of in at their indices, in one pass
// (an erase of thousands of strokes must not shift the rest thousands of times).
std::vector<InkStroke> SpliceStrokes(std::vector<InkStroke> strokes,
                                     const std::vector<InkEdit::IndexedStroke>& out,
                                     const std::vector<InkEdit::IndexedStroke>& in) {
    // Writing adds at the end and its undo takes from the end: no need to rebuild.
    if (out.empty() && in.front().index == strokes.size()) {
        for (const auto& added : in)
            strokes.push_back(added.stroke);
        return strokes;
    }
    // This handles the undo of an append: the removed strokes are the last ones, so cutting the
    // vector down to the first of them is enough.
    if (in.empty() && out.front().index == strokes.size() - out.size()) {
        strokes.resize(out.front().index);
        return strokes;
    }
    // The general case runs in two passes. First it drops the strokes listed in out, which must be
    // in ascending index order because one iterator walks them in step with i. Then it merges in's
    // strokes so each lands at its own index.
    std::vector<InkStroke> kept;
    kept.reserve(strokes.size() - out.size());
    auto removed = out.begin();
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (removed != out.end() && removed->index == i)
            ++removed;
        else
            kept.push_back(std::move(strokes[i]));
    }
    std::vector<InkStroke> result;
    result.reserve(kept.size() + in.size());
    auto added = in.begin();
    auto next = kept.begin();
    while (added != in.end() || next != kept.end()) {
        // An added stroke goes in once the result has reached its index, or when no kept stroke is
        // left. Example: kept A, B and an added stroke at index 1 give A, new, B.
        if (added != in.end() && (added->index == result.size() || next == kept.end()))
            result.push_back((added++)->stroke);
        else
            result.push_back(std::move(*next++));
    }
    return result;
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// Typing is taken back a burst at a time, as in an edit control: a word with the spaces
// after it, or a line break.
bool SameBurst(std::u16string_view typed, std::u16string_view next) {
    if (typed.empty() || next.empty())
        return true;
    // A burst ends at a line break, or where typing resumes after blanks. Example: after "word ",
    // typing x starts a new burst, while typing a space after "word" stays in the same one.
    const bool lineBreak = typed.back() == u'\n' || next.front() == u'\r';
    return !lineBreak && !(IsBlank(typed.back()) && !IsBlank(next.front()));
}

} // namespace

// Turns each lone \r, lone \n and \r\n into \r\n, so each line break in the document is exactly
// two units. Example: a\nb\rc becomes a\r\nb\r\nc.
std::u16string NormalizeLineBreaks(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            out += u"\r\n";
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// The recognized words, the selection and the history belong to the old content, so they are all
// reset, and the whole note is marked as changed.
void InkDocument::Load(InkContent loaded) {
    content = std::move(loaded);
    words.clear();
    selection = {};
    ForgetHistory();
    modified = false;
    ++revision;
    change.everything = true;
}

// Hands out the changes gathered since the last call and starts a fresh record.
InkChange InkDocument::TakeChange() {
    InkChange taken = change;
    change = {};
    return taken;
}

std::size_t InkDocument::SelectionStart() const {
    return std::min(selection.anchor, selection.caret);
}

std::size_t InkDocument::SelectionEnd() const {
    return std::max(selection.anchor, selection.caret);
}

// Clamps to the text length, then steps back one unit when the position would split a CRLF or
// surrogate pair.
std::size_t InkDocument::ClampToBoundary(std::size_t pos) const {
    pos = std::min(pos, content.text.size());
    return InsideCharacter(content.text, pos) ? pos - 1 : pos;
}

// A negative start collapses the selection to its end. A negative or too-large end means the end
// of the text. The stroke selection is left untouched.
void InkDocument::SetTextSelection(std::int64_t start, std::int64_t end) {
    const auto size = static_cast<std::int64_t>(content.text.size());
    if (start < 0) {
        const std::size_t caret = SelectionEnd();
        selection.anchor = selection.caret = caret;
        return;
    }
    if (end < 0 || end > size)
        end = size;
    selection.anchor = ClampToBoundary(static_cast<std::size_t>(std::min(start, size)));
    selection.caret = ClampToBoundary(static_cast<std::size_t>(end));
}

void InkDocument::MoveCaret(std::size_t pos, bool extend) {
    selection.caret = ClampToBoundary(pos);
    if (!extend)
        selection.anchor = selection.caret;
}

// Sorted, deduplicated and stripped of indices naming no stroke; the edits built from the
// selection rely on this ascending order.
void InkDocument::SelectStrokes(std::vector<std::size_t> indices) {
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    std::erase_if(indices, [&](std::size_t i) { return i >= content.strokes.size(); });
    selection.strokes = std::move(indices);
}

void InkDocument::SelectAll() {
    selection.anchor = 0;
    selection.caret = content.text.size();
    selection.strokes.resize(content.strokes.size());
    for (std::size_t i = 0; i < selection.strokes.size(); ++i)
        selection.strokes[i] = i;
}

// Steps back one whole character. Example: in a\r\n, from 3 the step lands on 2, which splits the
// pair, so ClampToBoundary moves it to 1.
std::size_t InkDocument::PreviousPosition(std::size_t pos) const {
    pos = ClampToBoundary(pos);
    if (pos == 0)
        return 0;
    return ClampToBoundary(pos - 1);
}

std::size_t InkDocument::NextPosition(std::size_t pos) const {
    pos = ClampToBoundary(pos);
    if (pos >= content.text.size())
        return content.text.size();
    ++pos;
    return InsideCharacter(content.text, pos) ? pos + 1 : pos;
}

namespace {

bool IsWordBreak(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

} // namespace

// Skips the breaks before pos, then the word before them, so from inside or just after a word it
// lands on that word's start.
std::size_t InkDocument::WordStartBefore(std::size_t pos) const {
    const std::u16string& text = content.text;
    pos = ClampToBoundary(pos);
    while (pos > 0 && IsWordBreak(text[pos - 1]))
        --pos;
    while (pos > 0 && !IsWordBreak(text[pos - 1]))
        --pos;
    return pos;
}

std::size_t InkDocument::NextWordStart(std::size_t pos) const {
    const std::u16string& text = content.text;
    pos = ClampToBoundary(pos);
    while (pos < text.size() && !IsWordBreak(text[pos]))
        ++pos;
    while (pos < text.size() && IsWordBreak(text[pos]))
        ++pos;
    return pos;
}

// With a word character on either side, the range is that whole word. Otherwise it is the run of
// spaces and tabs around pos, which stops at line breaks. Example: in "ab  cd", position 3 gives
// 2..4.
std::pair<std::size_t, std::size_t> InkDocument::WordAround(std::size_t pos) const {
    const std::u16string& text = content.text;
    pos = ClampToBoundary(pos);
    const bool word =
        (pos < text.size() && !IsWordBreak(text[pos])) || (pos > 0 && !IsWordBreak(text[pos - 1]));
    auto same = [word](char16_t c) { return word ? !IsWordBreak(c) : c == u' ' || c == u'\t'; };
    std::size_t start = pos;
    while (start > 0 && same(text[start - 1]))
        --start;
    std::size_t end = pos;
    while (end < text.size() && same(text[end]))
        ++end;
    return {start, end};
}

// Records the selection that undo restores and puts the text position at the selection start;
// callers fill in the rest.
InkEdit InkDocument::StartEdit() const {
    InkEdit edit;
    edit.before = selection;
    edit.textPos = SelectionStart();
    return edit;
}

void InkDocument::RemoveSelectionInto(InkEdit& edit) const {
    edit.textPos = SelectionStart();
    edit.removedText = content.text.substr(SelectionStart(), SelectionEnd() - SelectionStart());
    for (std::size_t index : selection.strokes)
        edit.removedStrokes.push_back({index, content.strokes[index]});
}

// Replaces the selected text; selected strokes are not removed but lose their selection. Inserting
// nothing over an empty text selection does nothing.
void InkDocument::InsertText(std::u16string_view text, bool typing) {
    std::u16string inserted = NormalizeLineBreaks(text);
    if (inserted.empty() && !HasTextSelection())
        return;
    InkEdit edit = StartEdit();
    edit.removedText = content.text.substr(SelectionStart(), SelectionEnd() - SelectionStart());
    edit.insertedText = std::move(inserted);
    // Only a plain insertion counts as typing, so a keystroke that replaces a selection is its own
    // undo step.
    edit.typing = typing && edit.removedText.empty();
    const std::size_t caret = edit.textPos + edit.insertedText.size();
    edit.after = {caret, caret, {}};

    // A keystroke right after the previous one extends it when nothing happened in between
    // and it belongs to the same burst.
    if (edit.typing && !undo.empty() && undo.back().typing && undo.back().after == selection &&
        selection.strokes.empty() && SameBurst(undo.back().insertedText, edit.insertedText)) {
        // The keystroke is applied without Commit, and the last step's insertedText and after grow
        // instead. Example: typing h and then i leaves one step that inserts hi.
        InkEdit& last = undo.back();
        Apply(edit, true);
        last.insertedText += edit.insertedText;
        last.after = edit.after;
        selection = edit.after;
        redo.clear();
        modified = true;
        return;
    }
    Commit(std::move(edit));
}

// With a selection, deletes it; otherwise deletes the character before the caret, treating a CRLF
// as one. Returns false only at the start of the text.
bool InkDocument::DeleteBackward() {
    if (HasSelection())
        return DeleteSelection();
    const std::size_t caret = selection.caret;
    if (caret == 0)
        return false;
    DeleteText(PreviousPosition(caret), caret);
    return true;
}

bool InkDocument::DeleteForward() {
    if (HasSelection())
        return DeleteSelection();
    const std::size_t caret = selection.caret;
    if (caret >= content.text.size())
        return false;
    DeleteText(caret, NextPosition(caret));
    return true;
}

void InkDocument::DeleteText(std::size_t start, std::size_t end) {
    InkEdit edit = StartEdit();
    edit.textPos = start;
    edit.removedText = content.text.substr(start, end - start);
    edit.after = {start, start, {}};
    Commit(std::move(edit));
}

bool InkDocument::DeleteSelection() {
    if (!HasSelection())
        return false;
    InkEdit edit = StartEdit();
    RemoveSelectionInto(edit);
    edit.after = {edit.textPos, edit.textPos, {}};
    Commit(std::move(edit));
    return true;
}

void InkDocument::AddStroke(InkStroke stroke) {
    InkEdit edit = StartEdit();
    edit.textPos = 0;
    // The new stroke is appended at the end, the cheap path in SpliceStrokes. The text selection
    // is kept and the stroke selection cleared.
    edit.insertedStrokes.push_back({content.strokes.size(), std::move(stroke)});
    edit.after = selection;
    edit.after.strokes.clear();
    Commit(std::move(edit));
}

InkContent InkDocument::SelectedContent() const {
    InkContent out;
    out.text = content.text.substr(SelectionStart(), SelectionEnd() - SelectionStart());
    for (std::size_t index : selection.strokes)
        out.strokes.push_back(content.strokes[index]);
    return out;
}

// Pasted text replaces the selected text, and the pasted strokes are appended and become the
// stroke selection. An empty paste returns false and adds no history.
bool InkDocument::Paste(const InkContent& pasted) {
    if (pasted.text.empty() && pasted.strokes.empty())
        return false;
    InkEdit edit = StartEdit();
    edit.removedText = content.text.substr(SelectionStart(), SelectionEnd() - SelectionStart());
    edit.insertedText = NormalizeLineBreaks(pasted.text);
    const std::size_t first = content.strokes.size();
    for (const InkStroke& stroke : pasted.strokes)
        edit.insertedStrokes.push_back({first + edit.insertedStrokes.size(), stroke});
    const std::size_t caret = edit.textPos + edit.insertedText.size();
    edit.after = {caret, caret, {}};
    for (const auto& added : edit.insertedStrokes)
        edit.after.strokes.push_back(added.index);
    Commit(std::move(edit));
    return true;
}

bool InkDocument::EraseAll() {
    if (content.text.empty() && content.strokes.empty())
        return false;
    InkEdit edit = StartEdit();
    edit.textPos = 0;
    edit.removedText = content.text;
    for (std::size_t i = 0; i < content.strokes.size(); ++i)
        edit.removedStrokes.push_back({i, content.strokes[i]});
    edit.after = {};
    Commit(std::move(edit));
    return true;
}

// Removes the listed strokes and inserts text at textPos as one step. Duplicate or out-of-range
// indices are dropped, and if nothing would change, nothing is recorded.
void InkDocument::ReplaceStrokesWithText(std::vector<std::size_t> strokeIndices,
                                         std::size_t textPos, std::u16string_view text,
                                         std::vector<RecognizedWord> recognized) {
    std::sort(strokeIndices.begin(), strokeIndices.end());
    strokeIndices.erase(std::unique(strokeIndices.begin(), strokeIndices.end()),
                        strokeIndices.end());
    InkEdit edit = StartEdit();
    edit.textPos = ClampToBoundary(textPos);
    edit.insertedText = NormalizeLineBreaks(text);
    for (std::size_t index : strokeIndices) {
        if (index < content.strokes.size())
            edit.removedStrokes.push_back({index, content.strokes[index]});
    }
    if (edit.insertedText.empty() && edit.removedStrokes.empty())
        return;
    for (RecognizedWord& word : recognized) {
        // Word ranges are relative to text and must be non-empty and inside it. Example: a word at
        // 0..3 inserted at 10 is stored as 10..13.
        if (word.end > edit.insertedText.size() || word.start >= word.end)
            continue;
        word.start += edit.textPos;
        word.end += edit.textPos;
        edit.insertedWords.push_back(std::move(word));
    }
    const std::size_t caret = edit.textPos + edit.insertedText.size();
    edit.after = {caret, caret, {}};
    Commit(std::move(edit));
}

// Replaces start..end with text, dropping the recognized words that lie wholly inside that range;
// the words in recognized are stored as given.
void InkDocument::ReplaceRecognized(std::size_t start, std::size_t end, std::u16string_view text,
                                    std::vector<RecognizedWord> recognized, std::size_t caretAt) {
    InkEdit edit = StartEdit();
    edit.textPos = start;
    edit.removedText = content.text.substr(start, end - start);
    edit.insertedText = NormalizeLineBreaks(text);
    for (const RecognizedWord& word : words)
        if (word.start >= start && word.end <= end)
            edit.removedWords.push_back(word);
    edit.insertedWords = std::move(recognized);
    edit.after = {caretAt, caretAt, {}};
    Commit(std::move(edit));
}

// Turns a recognized word back into ink: its text is removed and its origin's strokes are
// appended. Returns false for an index past the word list.
bool InkDocument::WordToInk(std::size_t index) {
    if (index >= words.size())
        return false;
    const RecognizedWord& word = words[index];
    InkEdit edit = StartEdit();
    edit.textPos = word.start;
    edit.removedText = content.text.substr(word.start, word.end - word.start);
    edit.removedWords.push_back(word);
    const std::size_t first = content.strokes.size();
    for (const InkStroke& stroke : word.origin->ink)
        edit.insertedStrokes.push_back({first + edit.insertedStrokes.size(), stroke});
    edit.after = {word.start, word.start, {}};
    Commit(std::move(edit));
    return true;
}

// A position at either end of a word counts as inside it. Words are kept sorted by start, so the
// earliest match is returned.
std::optional<std::size_t> InkDocument::WordAt(std::size_t pos) const {
    for (std::size_t i = 0; i < words.size(); ++i)
        if (words[i].start <= pos && pos <= words[i].end)
            return i;
    return std::nullopt;
}

namespace {

// Whether replacing `removed` characters at pos by `inserted` ones edits the word beyond
// recognition: text put inside it or taken out of it.
bool Forgets(const RecognizedWord& word, std::size_t pos, std::size_t removed,
             std::size_t inserted) {
    // An insertion forgets a word only when it falls strictly inside it; a removal forgets any
    // word it overlaps. Example: for a word at 4..8, inserting at 8 keeps it, while removing 7..9
    // forgets it.
    if (removed == 0 && inserted == 0)
        return false;
    return removed == 0 ? word.start < pos && pos < word.end
                        : pos < word.end && pos + removed > word.start;
}

} // namespace

// Shifts each word that starts at or after the removed range by inserted minus removed. Example:
// removing 2 units and inserting 5 at position 3 moves a word at 10..12 to 13..15.
void InkDocument::MoveWords(std::size_t pos, std::size_t removed, std::size_t inserted) {
    if (removed == 0 && inserted == 0)
        return;
    std::erase_if(words, [&](const RecognizedWord& word) {
        return Forgets(word, pos, removed, inserted);
    });
    for (RecognizedWord& word : words) {
        if (word.start >= pos + removed) {
            word.start = word.start - removed + inserted;
            word.end = word.end - removed + inserted;
        }
    }
}

// Undo swaps the two lists back, so the old points return; the selection stays as it is.
bool InkDocument::MoveSelectedStrokes(std::int32_t dx, std::int32_t dy) {
    if (selection.strokes.empty() || (dx == 0 && dy == 0))
        return false;
    // A move is the selected strokes taken out and put back, shifted, at the same indices.
    InkEdit edit = StartEdit();
    for (std::size_t index : selection.strokes) {
        InkStroke moved = content.strokes[index];
        edit.removedStrokes.push_back({index, moved});
        for (InkPoint& p : moved.points) {
            p.x += dx;
            p.y += dy;
        }
        edit.insertedStrokes.push_back({index, std::move(moved)});
    }
    edit.textPos = 0;
    edit.after = selection;
    Commit(std::move(edit));
    return true;
}

// Runs an edit forward (commit and redo) or backward (undo) by swapping the roles of its removed
// and inserted lists. Text goes first, then words, then strokes, then the change record.
void InkDocument::Apply(const InkEdit& edit, bool forward) {
    const std::u16string& take = forward ? edit.removedText : edit.insertedText;
    const std::u16string& put = forward ? edit.insertedText : edit.removedText;
    content.text.replace(edit.textPos, take.size(), put);
    const auto& wordsOut = forward ? edit.removedWords : edit.insertedWords;
    const auto& wordsIn = forward ? edit.insertedWords : edit.removedWords;
    // Words leaving the document are matched by start and origin before MoveWords shifts any
    // positions, so the stored starts still match.
    std::erase_if(words, [&](const RecognizedWord& word) {
        return std::any_of(wordsOut.begin(), wordsOut.end(), [&](const RecognizedWord& out) {
            return out.start == word.start && out.origin == word.origin;
        });
    });
    MoveWords(edit.textPos, take.size(), put.size());
    // Words added by the edit join only after the shift, because their stored positions already
    // fit the new text.
    if (!wordsIn.empty()) {
        words.insert(words.end(), wordsIn.begin(), wordsIn.end());
        std::sort(words.begin(), words.end(), [](const RecognizedWord& a, const RecognizedWord& b) {
            return a.start < b.start;
        });
    }

    const auto& out = forward ? edit.removedStrokes : edit.insertedStrokes;
    const auto& in = forward ? edit.insertedStrokes : edit.removedStrokes;
    if (!out.empty() || !in.empty())
        content.strokes = SpliceStrokes(std::move(content.strokes), out, in);
    // Strokes alone do not set change.text; each stroke taken or put widens inkArea by its bounds.
    if (take != put)
        change.text = true;
    for (const auto* list : {&out, &in}) {
        for (const auto& s : *list)
            change.inkArea = change.inkArea.United(StrokeBounds(s.stroke));
    }
    ++revision;
}

// Adds to removedWords each word that MoveWords would forget, so that undo brings it back. Words
// already listed are skipped, so none is added twice.
void InkDocument::Commit(InkEdit edit) {
    // The words the edit forgets come back with its undo.
    for (const RecognizedWord& word : words) {
        const bool listed = std::any_of(
            edit.removedWords.begin(), edit.removedWords.end(), [&](const RecognizedWord& out) {
                return out.start == word.start && out.origin == word.origin;
            });
        if (!listed && Forgets(word, edit.textPos, edit.removedText.size(), edit.insertedText.size()))
            edit.removedWords.push_back(word);
    }
    Apply(edit, true);
    selection = edit.after;
    redo.clear();
    undo.push_back(std::move(edit));
    // The history keeps at most HistoryLimit steps and drops the oldest.
    if (undo.size() > HistoryLimit)
        undo.pop_front();
    modified = true;
}

bool InkDocument::Undo() {
    if (undo.empty())
        return false;
    InkEdit edit = std::move(undo.back());
    undo.pop_back();
    Apply(edit, false);
    // Undo restores the selection from before the step, and the note counts as modified even when
    // the undo returns it to its loaded state.
    selection = edit.before;
    redo.push_back(std::move(edit));
    modified = true;
    return true;
}

void InkDocument::ForgetHistory() {
    undo.clear();
    redo.clear();
}

bool InkDocument::Redo() {
    if (redo.empty())
        return false;
    InkEdit edit = std::move(redo.back());
    redo.pop_back();
    Apply(edit, true);
    selection = edit.after;
    // A redone step is never extended by later typing.
    edit.typing = false;
    undo.push_back(std::move(edit));
    modified = true;
    return true;
}
