#include "ink/recognizer/recognizer.h"

#include "ink/recognizer/line_reader.h"
#include "ink/recognizer/network_classifier.h"

namespace recognizer {
namespace {

std::vector<Polyline> ToPolylines(const std::vector<InkStroke>& strokes) {
    std::vector<Polyline> polylines;
    for (const InkStroke& stroke : strokes) {
        if (stroke.points.empty())
            continue;
        Polyline line;
        for (const InkPoint& p : stroke.points)
            line.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
        polylines.push_back(std::move(line));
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
    using namespace recognizer;
    const std::vector<Polyline> polylines = ToPolylines(strokes);
    std::u16string text;
    for (const StrokeIndexes& line : SplitLines(polylines)) {
        const std::u16string read = ReadLine(polylines, line, classifier);
        if (read.empty())
            continue;
        if (!text.empty())
            text.push_back(u'\n');
        text += read;
    }
    return text;
}
