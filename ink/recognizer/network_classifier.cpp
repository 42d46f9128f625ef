#include "ink/recognizer/network_classifier.h"

#include <algorithm>
#include <cmath>

#include "ink/recognizer/char_zones.h"

namespace recognizer {
namespace {

// Distance per unit of negative log-probability: a character the network is sure of
// costs nothing, one it gives even odds about 0.07, as much as a misplacement of a
// fifth of a line height.
constexpr float DistancePerNat = 0.1f;

// Writers turn their characters differently from any the network learned from. Where the
// network is not sure of a character, it also reads the character turned by this angle
// (radians) either way and averages the three readings: a shape it knows only a little
// turned then still counts.
constexpr float TurnAngle = 0.2f;
constexpr float SureProbability = 0.9f;

std::vector<Polyline> Turned(const std::vector<Polyline>& strokes, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    std::vector<Polyline> turned = strokes;
    for (Polyline& stroke : turned)
        for (Vec2& p : stroke)
            p = {c * p.x - s * p.y, s * p.x + c * p.y};
    return turned;
}

// The log-probability of each class, read once or, when unsure, three times turned; then
// lifted for the characters whose kept forms the ink's form is close to.
std::vector<float> Read(const CharacterNetwork& network, const std::vector<Polyline>& strokes,
                        const WriterForms* forms) {
    CharacterReading upright = ReadCharacter(network, FeaturesOf(strokes));
    std::vector<float>& logProbabilities = upright.logProbabilities;
    auto lift = [&] {
        if (forms && !forms->Empty())
            for (const auto& [character, lift] : forms->Lifts(upright.form))
                if (const std::size_t i = network.classes.find(character);
                    i != std::u16string_view::npos)
                    logProbabilities[i] += lift;
        return logProbabilities;
    };
    if (*std::max_element(logProbabilities.begin(), logProbabilities.end()) >=
        std::log(SureProbability))
        return lift();
    for (float angle : {-TurnAngle, TurnAngle}) {
        const std::vector<float> turned =
            ClassLogProbabilities(network, FeaturesOf(Turned(strokes, angle)));
        for (std::size_t i = 0; i < turned.size(); ++i)
            logProbabilities[i] += turned[i];
    }
    for (float& l : logProbabilities)
        l /= 3;
    return lift();
}

} // namespace

NetworkClassifier::NetworkClassifier(const CharacterNetwork& trained) : network(trained) {}

NetworkClassifier::NetworkClassifier(const CharacterNetwork& trained, const WriterForms& forms)
    // Forms kept for another network describe other outputs: they are left unused.
    : network(trained),
      writerForms(forms.NetworkHashValue() == NetworkHash(trained) ? &forms : nullptr) {}

std::vector<float> FormOf(const CharacterNetwork& network, const std::vector<Polyline>& strokes) {
    return ReadCharacter(network, FeaturesOf(strokes)).form;
}

const NetworkClassifier& NetworkClassifier::BuiltIn() {
    static const NetworkClassifier classifier(BuiltInNetwork);
    return classifier;
}

std::vector<ShapeMatch> NetworkClassifier::Rank(const std::vector<Polyline>& strokes,
                                                std::u16string_view among) const {
    const std::vector<float> logProbabilities = Read(network, strokes, writerForms);
    const std::u16string_view classes = network.classes;
    auto probabilityOf = [&](char16_t c) {
        const std::size_t i = classes.find(c);
        return i == std::u16string_view::npos ? 0.0f : std::exp(logProbabilities[i]);
    };
    std::vector<ShapeMatch> ranking;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const char16_t c = classes[i];
        if (!among.empty() && among.find(c) == std::u16string_view::npos)
            continue;
        // Summed in the group's own order, so that every character of one shape gets
        // exactly the same probability.
        const std::u16string_view shape = SameShapes(c);
        float p = shape.empty() ? std::exp(logProbabilities[i]) : 0.0f;
        for (char16_t member : shape)
            p += probabilityOf(member);
        ranking.push_back({c, -DistancePerNat * std::log(std::max(p, 1e-30f))});
    }
    // Of one shape's characters, small letters come before capitals: where size and place
    // cannot tell them apart either (l and I), a word's letter is far more often small.
    auto isCapital = [](char16_t c) { return c >= u'A' && c <= u'Z'; };
    std::stable_sort(ranking.begin(), ranking.end(), [&](const ShapeMatch& a, const ShapeMatch& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        return !isCapital(a.character) && isCapital(b.character);
    });
    return ranking;
}

} // namespace recognizer
