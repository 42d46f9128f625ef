// The character network against the training script's own outputs for the same
// weights, and the classifier's ranking built on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "ink/recognizer/character_features.h"
#include "ink/recognizer/character_network.h"
#include "ink/recognizer/network_classifier.h"
#include "tests/recognizer/test_data.h"

namespace {

using namespace recognizer;

// One sample from the reference file: the label it was written as, the log-probability the
// training script gave each class in the network's class order, and its ink.
struct Reference {
    char label = 0;
    std::vector<float> logProbabilities;
    std::vector<Polyline> strokes;
};

// Blocks of "= <label> <log-probability of each class>", then one stroke per line.
std::vector<Reference> LoadReferences() {
    std::istringstream in(recognizer_test::ReadDataFile("classifier-reference.txt"));
    std::vector<Reference> references;
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines and lines starting with # are skipped.
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream values(line);
        // A line starting with = opens a new sample. Reading the marker first consumes the =, then
        // one char is read as the label, and every float after it is a class log-probability.
        if (line[0] == '=') {
            Reference reference;
            std::string marker;
            values >> marker >> reference.label;
            for (float v; values >> v;)
                reference.logProbabilities.push_back(v);
            references.push_back(std::move(reference));
            continue;
        }
        // Any other line is one stroke of x y pairs, added to the latest sample.
        Polyline stroke;
        for (float x, y; values >> x >> y;)
            stroke.push_back({x, y});
        references.back().strokes.push_back(std::move(stroke));
    }
    return references;
}

TEST(CharacterNetwork, MatchesTheTrainingScriptOnItsReferenceSamples) {
    ASSERT_TRUE(IsWellFormed(BuiltInNetwork));
    const std::vector<Reference> references = LoadReferences();
    // At least 20 samples are required, so an empty or cut-short file fails here.
    ASSERT_GE(references.size(), 20u);
    for (const Reference& reference : references) {
        const std::vector<float> got =
            ClassLogProbabilities(BuiltInNetwork, FeaturesOf(reference.strokes));
        ASSERT_EQ(got.size(), reference.logProbabilities.size());
        // Each class must agree within 0.01, and the best class must be the same.
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], reference.logProbabilities[i], 0.01)
                << "sample " << reference.label << ", class " << char(BuiltInNetwork.classes[i]);
        auto best = [](const std::vector<float>& v) {
            return std::max_element(v.begin(), v.end()) - v.begin();
        };
        EXPECT_EQ(best(got), best(reference.logProbabilities)) << "sample " << reference.label;
    }
}

TEST(CharacterNetwork, RejectsLayersThatDoNotFitTogether) {
    CharacterNetwork network = BuiltInNetwork;
    EXPECT_TRUE(IsWellFormed(network));
    // Layer 3 now expects one input fewer than the layer before it gives, so the chain no longer
    // fits.
    network.layers[3].inputs -= 1;
    EXPECT_FALSE(IsWellFormed(network));
    network = BuiltInNetwork;
    // Dropping the first class leaves the class string one short of what it had, which must be
    // rejected.
    network.classes = network.classes.substr(1);
    EXPECT_FALSE(IsWellFormed(network));
}

TEST(CharacterFeatures, DrawsEachOrientationIntoItsOwnPlaneAndMarksTheEnds) {
    // The last plane holds stroke ends, and the planes before it hold orientations.
    constexpr int Ends = FeaturePlanes - 1;
    struct Case {
        const char* name;
        std::vector<Polyline> strokes;
        int plane; // the only orientation plane with ink
    };
    // Each line lands in one orientation plane whatever its direction, as the reversed case shows.
    const Case cases[] = {
        {"across", {{{0, 0}, {100, 0}}}, 0},
        {"down", {{{0, 0}, {0, 100}}}, 1},
        {"down to the right", {{{0, 0}, {100, 100}}}, 2},
        {"up to the right", {{{0, 100}, {100, 0}}}, 3},
        {"across, drawn backwards", {{{100, 0}, {0, 0}}}, 0},
    };
    for (const Case& c : cases) {
        const CharacterFeatures grid = FeaturesOf(c.strokes);
        float planes[FeaturePlanes] = {};
        // The grid interleaves the planes per cell, so i % FeaturePlanes gives each value's plane.
        for (std::size_t i = 0; i < grid.size(); ++i)
            planes[i % FeaturePlanes] += grid[i];
        for (int p = 0; p < Ends; ++p) {
            if (p == c.plane)
                EXPECT_GT(planes[p], 15.0f) << c.name; // the stroke spans 17 cells or more
            else
                EXPECT_FLOAT_EQ(planes[p], 0.0f) << c.name << ", plane " << p;
        }
        EXPECT_NEAR(planes[Ends], 2.0f, 1e-5f) << c.name; // a unit at each end
    }
    // Strokes that end apart and strokes that join in one path look alike in the
    // orientation planes, not in the ends plane: a cross of two strokes against a V.
    const CharacterFeatures cross = FeaturesOf({{{0, 0}, {100, 100}}, {{100, 0}, {0, 100}}});
    const CharacterFeatures vee = FeaturesOf({{{0, 0}, {50, 50}, {100, 0}}});
    auto endsInLowerHalf = [](const CharacterFeatures& grid) {
        float sum = 0;
        // Rows from FeatureGrid / 2 down are the lower half, matching the cell-major index used
        // below.
        for (int y = FeatureGrid / 2; y < FeatureGrid; ++y)
            for (int x = 0; x < FeatureGrid; ++x)
                sum += grid[static_cast<std::size_t>((y * FeatureGrid + x) * FeaturePlanes + Ends)];
        return sum;
    };
    EXPECT_NEAR(endsInLowerHalf(cross), 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(endsInLowerHalf(vee), 0.0f);
}

TEST(CharacterFeatures, EmptyInkAndLonePointsStayInTheGrid) {
    // No strokes means no ink anywhere.
    const CharacterFeatures empty = FeaturesOf({});
    EXPECT_TRUE(std::all_of(empty.begin(), empty.end(), [](float v) { return v == 0; }));
    auto total = [](const CharacterFeatures& grid) {
        float sum = 0;
        for (float v : grid)
            sum += v;
        return sum;
    };
    EXPECT_NEAR(total(FeaturesOf({{{5, 5}, {5, 5}}})), 2.0f, 1e-5f); // its two ends only
    // Half a unit in each of the four orientation planes, and one end.
    EXPECT_NEAR(total(FeaturesOf({{{5, 5}}})), 3.0f, 1e-5f);
    // Points two million units apart must still give finite values.
    const CharacterFeatures far = FeaturesOf({{{-1e6f, 0}}, {{1e6f, 1}}});
    EXPECT_TRUE(std::all_of(far.begin(), far.end(), [](float v) { return std::isfinite(v); }));
}

TEST(NetworkClassifier, RanksOnlyTheCharactersAskedForAndSharesOneShapesScore) {
    const std::vector<Polyline> ring = {
        {{50, 0}, {15, 15}, {0, 50}, {15, 85}, {50, 100}, {85, 85}, {100, 50}, {85, 15}, {50, 0}}};
    const NetworkClassifier& classifier = NetworkClassifier::BuiltIn();
    // Given a set of characters, only those are ranked, best (smallest distance) first.
    const std::vector<ShapeMatch> digits = classifier.Rank(ring, u"0123456789");
    ASSERT_EQ(digits.size(), 10u);
    EXPECT_EQ(digits.front().character, u'0');
    EXPECT_TRUE(std::is_sorted(digits.begin(), digits.end(),
                               [](const ShapeMatch& a, const ShapeMatch& b) {
                                   return a.distance < b.distance;
                               }));
    // An empty set ranks every class the network has.
    const std::vector<ShapeMatch> all = classifier.Rank(ring, {});
    EXPECT_EQ(all.size(), BuiltInNetwork.classes.size());
    auto distanceOf = [&](char16_t c) {
        return std::find_if(all.begin(), all.end(), [&](const ShapeMatch& m) {
                   return m.character == c;
               })->distance;
    };
    EXPECT_LT(distanceOf(u'0'), 0.05f);
    // 0, o and O are expected to carry exactly the same distance, one shape's score shared among
    // them.
    EXPECT_FLOAT_EQ(distanceOf(u'0'), distanceOf(u'o'));
    EXPECT_FLOAT_EQ(distanceOf(u'0'), distanceOf(u'O'));
}

} // namespace
