#pragma once
// Shape classifier that scores a character with a network trained on many writers.
#include <vector>

#include "ink/recognizer/character_network.h"
#include "ink/recognizer/shape_classifier.h"
#include "ink/recognizer/writer_forms.h"

namespace recognizer {

class NetworkClassifier final : public ShapeClassifier {
public:
    // Reads `network` in place; it must outlive the classifier.
    explicit NetworkClassifier(const CharacterNetwork& trained);
    // The same, with characters that look like the writer's kept forms of them made
    // likelier; `forms` must outlive the classifier.
    NetworkClassifier(const CharacterNetwork& trained, const WriterForms& forms);
    // The classifier over the built-in network.
    static const NetworkClassifier& BuiltIn();

    // Characters of one shape (c and C, o, O and 0) share the probability of the shape,
    // since only size and place tell them apart; the distance is the negative logarithm
    // of that, scaled to weigh against misplacement on the line.
    std::vector<ShapeMatch> Rank(const std::vector<Polyline>& strokes,
                                 std::u16string_view among) const override;

private:
    const CharacterNetwork& network;
    const WriterForms* writerForms = nullptr;
};

// The network's description of the character written as `strokes`, as WriterForms keeps it.
std::vector<float> FormOf(const CharacterNetwork& network, const std::vector<Polyline>& strokes);

} // namespace recognizer
