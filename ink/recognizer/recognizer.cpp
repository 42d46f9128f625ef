/*
 * Public entry points for handwriting recognition. Each call turns the caller's strokes into float
 * polylines, splits them into lines with SplitLines and reads each line's words with a shape
 * classifier. It then maps polyline indexes back to the caller's stroke indexes. Overloads given
 * no classifier use the network classifier over the built-in network. Lines that read as empty are
 * dropped, and the rest are joined by '\n'.
 */
#include "ink/recognizer/recognizer.h"

#include "ink/recognizer/line_reader.h"
#include "ink/recognizer/network_classifier.h"

namespace recognizer {
namespace {

// The strokes as polylines, strokes without points left out; `from` gets each
// polyline's stroke index.
std::vector<Polyline> ToPolylines(const std::vector<InkStroke>& strokes,
                                  std::vector<std::size_t>& from) {
    std::vector<Polyline> polylines;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        // Empty strokes are skipped, so `from` maps each polyline back to its stroke: if stroke 1
        // of three is empty, `from` is {0, 2}.
        if (strokes[i].points.empty())
            continue;
        Polyline line;
        for (const InkPoint& p : strokes[i].points)
            line.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
        polylines.push_back(std::move(line));
        from.push_back(i);
    }
    return polylines;
}

} // namespace
} // namespace recognizer

std::u16string RecognizeInk(const std::vector<InkStroke>& strokes) {
    return RecognizeInk(strokes, recognizer::NetworkClassifier::BuiltIn());
}

std::u16string RecognizeInk(const std::vector<InkStroke>& strokes,
                            const recognizer::ShapeClassifier& classifier) {
    return RecognizeInkWords(strokes, classifier).text;
}

InkRecognition RecognizeInkWords(const std::vector<InkStroke>& strokes) {
    return RecognizeInkWords(strokes, recognizer::NetworkClassifier::BuiltIn());
}

InkRecognition RecognizeInkWords(const std::vector<InkStroke>& strokes,
                                 const recognizer::ShapeClassifier& classifier) {
    using namespace recognizer;
    std::vector<std::size_t> from;
    const std::vector<Polyline> polylines = ToPolylines(strokes, from);
    InkRecognition result;
    for (const StrokeIndexes& line : SplitLines(polylines)) {
        LineReading read = ReadLineWords(polylines, line, classifier);
        if (read.text.empty())
            continue;
        // The separator goes only between kept lines, never before the first or after the last.
        if (!result.text.empty())
            result.text.push_back(u'\n');
        for (WordReading& word : read.words) {
            RecognizedWordReading& out = result.words.emplace_back();
            // Word offsets are relative to the line's own text, so they are shifted by what is
            // already built: after "ab\n" (size 3), a word at 0 starts at 3.
            out.start = result.text.size() + word.start;
            out.length = word.length;
            // The classifier speaks in polyline indexes; `from` turns them back into the caller's
            // stroke indexes.
            for (std::size_t i : word.strokes)
                out.strokes.push_back(from[i]);
            for (const StrokeIndexes& character : word.characters) {
                std::vector<std::size_t>& ink = out.characters.emplace_back();
                for (std::size_t i : character)
                    ink.push_back(from[i]);
            }
            out.alternates = std::move(word.alternates);
        }
        result.text += read.text;
    }
    return result;
}

InkRecognition RecognizeInkWords(const std::vector<InkStroke>& strokes,
                                 const recognizer::WriterForms& forms) {
    using namespace recognizer;
    // The classifier is a temporary that holds `forms` by reference; it is used only within this
    // call.
    return RecognizeInkWords(strokes, NetworkClassifier(BuiltInNetwork, forms));
}

recognizer::WriterForms NewWriterForms() {
    // Computed once and stored in each new store, tying it to the built-in network.
    static const std::uint32_t hash = recognizer::NetworkHash(recognizer::BuiltInNetwork);
    return recognizer::WriterForms(hash);
}

void LearnCharacterForm(recognizer::WriterForms& forms, const std::vector<InkStroke>& strokes,
                        char16_t character) {
    using namespace recognizer;
    std::vector<std::size_t> from;
    const std::vector<Polyline> polylines = ToPolylines(strokes, from);
    if (!polylines.empty())
        forms.Add(character, FormOf(BuiltInNetwork, polylines));
}
