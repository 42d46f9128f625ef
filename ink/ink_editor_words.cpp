// Recognized words: the alternates of the word at the caret, choosing one, and turning a word
// back into its ink.
#include "ink/ink_editor.h"

#include <algorithm>

#include "ink/recognizer/line_reader.h"
#include "ink/written_sums.h"

namespace inkedit {
namespace {

// Position in the document's text of pos in text whose line breaks are single '\n's.
std::size_t WithLineBreaks(std::u16string_view text, std::size_t pos) {
    // Each '\n' before pos adds one character, because the document writes each break as two
    // ("\r\n"); for "a\nb", position 2 maps to 3.
    return pos + static_cast<std::size_t>(std::count(text.begin(), text.begin() + pos, u'\n'));
}

// `line` with the value after its last '=' made the value of its sum again, when the
// value it holds is its sum's value (or none, where the sum has none) and the '=' lies at
// or after `from`: a value the user typed is left alone.
std::u16string Resolved(std::u16string_view oldLine, std::size_t oldFrom, std::u16string line,
                        std::size_t from, char16_t decimalSeparator) {
    const std::size_t oldEquals = oldLine.rfind(u'=');
    const std::size_t equals = line.rfind(u'=');
    // The '=' may also be the last character of the replaced word itself, since index from - 1
    // passes this test.
    if (oldEquals == std::u16string_view::npos || oldEquals + 1 < oldFrom ||
        equals == std::u16string::npos || equals + 1 < from)
        return line;
    const std::u16string written(oldLine.substr(oldEquals + 1));
    // Only a value that equals the old sum's value (empty when the sum has none) is recomputed;
    // any other value is kept and the line is returned with just the word replaced.
    if (written != SumValue(oldLine.substr(0, oldEquals), decimalSeparator).value_or(u""))
        return line;
    // Everything after the new '=' is cut and replaced by the new sum's value, or by nothing when
    // it has none.
    line.resize(equals + 1);
    line += SumValue(std::u16string_view(line).substr(0, equals), decimalSeparator).value_or(u"");
    return line;
}

} // namespace

std::vector<RecognizedWord> InkEditor::RecognizedWords(const InkRecognition& read,
                                                       const std::vector<InkStroke>& ink,
                                                       std::size_t offset) const {
    std::vector<RecognizedWord> words;
    for (const RecognizedWordReading& word : read.words) {
        // Each word gets its own shared origin, and ChooseAlternate and retyping keep the same
        // pointer, so pointer equality identifies the word.
        auto origin = std::make_shared<WordOrigin>();
        // word.strokes and the character lists index into ink; copies of those strokes are kept.
        for (std::size_t i : word.strokes)
            origin->ink.push_back(ink[i]);
        // The recognized text comes first and the alternates follow; LearnCorrection compares
        // against readings.front().
        origin->readings.push_back(read.text.substr(word.start, word.length));
        origin->readings.insert(origin->readings.end(), word.alternates.begin(),
                                word.alternates.end());
        for (const std::vector<std::size_t>& character : word.characters) {
            std::vector<InkStroke>& strokes = origin->characters.emplace_back();
            for (std::size_t i : character)
                strokes.push_back(ink[i]);
        }
        // Only the start is converted from read.text's single-'\n' positions and shifted by
        // offset; the end adds the unconverted length.
        const std::size_t start = offset + WithLineBreaks(read.text, word.start);
        words.push_back({start, start + word.length, std::move(origin)});
    }
    return words;
}

std::optional<std::size_t> InkEditor::WordAtCaret() const {
    // Only a bare caret picks a word; a text selection gives none.
    if (doc.HasTextSelection())
        return std::nullopt;
    return doc.WordAt(doc.Selection().caret);
}

std::vector<std::u16string> InkEditor::Alternates() const {
    const auto index = WordAtCaret();
    if (!index)
        return {};
    const RecognizedWord& word = doc.Words()[*index];
    const std::u16string shown = doc.Text().substr(word.start, word.end - word.start);
    std::vector<std::u16string> alternates;
    // The reading that matches the shown text is skipped, and at most MaxAlternates are returned,
    // in the origin's order.
    for (const std::u16string& reading : word.origin->readings)
        if (reading != shown && alternates.size() < recognizer::MaxAlternates)
            alternates.push_back(reading);
    return alternates;
}

std::optional<PixelRect> InkEditor::AlternatesWordRect() {
    const auto index = WordAtCaret();
    if (!index)
        return std::nullopt;
    const RecognizedWord& word = doc.Words()[*index];
    const TextLayout& lines = Layout();
    const std::size_t line = lines.LineOf(word.start);
    const PixelRect row = LineRect(line);
    // For a word that wraps onto the next line, the rect ends where it starts, so its width is
    // zero.
    const int endX = lines.LineOf(word.end) == line ? lines.XOf(word.end) : lines.XOf(word.start);
    return PixelRect{TextLeftPx() + lines.XOf(word.start), row.top, TextLeftPx() + endX,
                     row.top + font.lineHeight};
}

bool InkEditor::ChooseAlternate(std::u16string_view reading) {
    const auto index = WordAtCaret();
    if (!index || reading.empty())
        return false;
    const RecognizedWord word = doc.Words()[*index];
    const std::u16string& text = doc.Text();
    // The line starts one past the last '\n' before the word; when there is none, rfind's npos + 1
    // wraps to 0.
    const std::size_t lineStart =
        word.start == 0 ? 0 : std::min(word.start, text.rfind(u'\n', word.start - 1) + 1);
    // The line ends at the first '\r' at or after the word's end, or at the end of the text when
    // find returns npos.
    const std::size_t lineEnd = std::min(text.find(u'\r', word.end), text.size());
    const std::u16string_view oldLine =
        std::u16string_view(text).substr(lineStart, lineEnd - lineStart);
    std::u16string line(oldLine);
    line.replace(word.start - lineStart, word.end - word.start, reading);
    // oldFrom is the word's end in the old line and from its end in the new line, so only an '='
    // at or after the word triggers recomputing.
    line = Resolved(oldLine, word.end - lineStart, std::move(line),
                    word.start - lineStart + reading.size(), decimalSeparator);
    // An unchanged line, such as choosing the reading already shown, returns false without
    // learning or editing.
    if (line == oldLine)
        return false;
    LearnCorrection(*word.origin, reading);

    // The words after it on its line move with it.
    std::vector<RecognizedWord> moved;
    const std::size_t newEnd = word.start + reading.size();
    // The chosen word keeps its origin with its new end, and later words on the same line shift by
    // newEnd - word.end; a reading two characters longer moves them by +2.
    for (const RecognizedWord& other : doc.Words()) {
        if (other.origin == word.origin)
            moved.push_back({word.start, newEnd, word.origin});
        else if (other.start >= word.end && other.end <= lineEnd)
            moved.push_back({other.start + newEnd - word.end, other.end + newEnd - word.end,
                             other.origin});
    }
    return Edited([&] {
        // The replaced range runs from the word's start to the line's end, so a recomputed sum
        // value after the word is rewritten in the same edit.
        doc.ReplaceRecognized(word.start, lineEnd, std::u16string_view(line).substr(word.start - lineStart),
                              std::move(moved), newEnd);
        return true;
    });
}

bool InkEditor::WordToInk() {
    const auto index = WordAtCaret();
    // The && short-circuits, so with no word at the caret nothing is edited.
    return index && Edited([&] { return doc.WordToInk(*index); });
}

void InkEditor::LearnCorrection(const WordOrigin& origin, std::u16string_view corrected) {
    // Learning goes character by character, so it needs writer forms, and the correction, the
    // first reading and the stored character ink must all be the same length.
    if (!writerForms || origin.readings.empty() || origin.characters.size() != corrected.size() ||
        origin.readings.front().size() != corrected.size())
        return;
    bool learned = false;
    for (std::size_t i = 0; i < corrected.size(); ++i) {
        // Only characters that differ from the first reading are learned, each from its own
        // strokes, and the host is told once at the end.
        if (corrected[i] == origin.readings.front()[i])
            continue;
        LearnCharacterForm(*writerForms, origin.characters[i], corrected[i]);
        learned = true;
    }
    if (learned)
        host.WriterFormsChanged();
}

void InkEditor::FollowRetyping(std::u16string_view typed) {
    const InkSelection& selection = doc.Selection();
    // A space or tab always ends any retyping.
    const bool separator = typed == u" " || typed == u"\t";
    // Typing extends a retyping only with no selection and the caret right after what was typed;
    // with start 10 and "ca" typed, a caret at 12 takes "t".
    if (retyping && !separator && !doc.HasTextSelection() &&
        selection.caret == retyping->start + retyping->typed.size()) {
        retyping->typed += typed;
        return;
    }
    FinishRetyping();
    // Typing over exactly a recognized word starts retyping it.
    const std::size_t from = std::min(selection.anchor, selection.caret);
    const std::size_t to = std::max(selection.anchor, selection.caret);
    const auto index = doc.WordAt(from);
    if (separator || from == to || !index)
        return;
    const RecognizedWord& word = doc.Words()[*index];
    // Retyping starts only when the selection covers exactly one recognized word, from its start
    // to its end.
    if (word.start == from && word.end == to)
        retyping = Retyping{from, word.origin, std::u16string(typed)};
}

void InkEditor::FinishRetyping() {
    if (!retyping)
        return;
    // The record is cleared before the check, so it ends whether or not anything is learned.
    const Retyping done = std::move(*retyping);
    retyping.reset();
    // Only what still stands where it was typed, after the typing ended, counts: an undo
    // or a change elsewhere takes it back.
    if (doc.Text().compare(done.start, done.typed.size(), done.typed) == 0)
        LearnCorrection(*done.origin, done.typed);
}

void InkEditor::TapToType() {
    // A drag, or a caret outside any recognized word, never counts as a tap on a word.
    if (pressMoved || !WordAtCaret())
        return;
    const std::optional<PixelRect> word = AlternatesWordRect();
    const int x = ToPixelX(press.x);
    const int y = ToPixelY(press.y);
    // The press point, at the current scroll, is tested against the word rect with inclusive left
    // and right edges and an exclusive bottom.
    if (word && x >= word->left && x <= word->right && y >= word->top && y < word->bottom)
        host.WordTapped();
}

} // namespace inkedit
