// Accuracy on handwriting that made no template, as random expressions and random words:
// - styles-*: our own hand-drawn forms and the Hershey cursive font's, each character
//   written once with its own wobble, turn and stretch, on lines of their own slant and
//   size (made by data/make_style_lines.py);
// - heldout-*: characters of UNIPEN writers whose samples are not among the templates,
//   placed on a baseline (made by ink/recognizer/templates/select_samples.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>

#include "ink/recognizer/recognizer.h"
#include "ink/recognizer/stroke_text.h"
#include "tests/recognizer/test_data.h"

namespace {

using recognizer_test::ReadDataFile;

std::size_t EditDistance(const std::u16string& a, const std::u16string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

struct Accuracy {
    double characters = 0; // 1 - edits / expected characters
    double lines = 0;      // share of lines read exactly
};

Accuracy Measure(const std::string& name) {
    const StrokeTextResult ink = ParseStrokeText(ReadDataFile(name + ".ink"));
    EXPECT_EQ(ink.error, "");
    std::istringstream expected(ReadDataFile(name + ".expected"));
    std::size_t edits = 0, characters = 0, exact = 0;
    for (const HandwrittenLine& line : ink.lines) {
        std::string text;
        std::getline(expected, text);
        const std::u16string want(text.begin(), text.end());
        const std::size_t distance = EditDistance(RecognizeInk(line), want);
        edits += distance;
        characters += want.size();
        exact += distance == 0;
    }
    EXPECT_GT(characters, 0u);
    const Accuracy accuracy{1.0 - static_cast<double>(edits) / std::max<std::size_t>(characters, 1),
                            static_cast<double>(exact) /
                                std::max<std::size_t>(ink.lines.size(), 1)};
    std::cout << name << ": characters " << 100 * accuracy.characters << " %, whole lines "
              << 100 * accuracy.lines << " % of " << ink.lines.size() << "\n";
    return accuracy;
}

TEST(Accuracy, DrawnAndCursiveDigitsAndOperators) {
    const Accuracy accuracy = Measure("styles-digits");
    EXPECT_GE(accuracy.characters, 0.97);
}

TEST(Accuracy, DrawnAndCursiveLetters) {
    const Accuracy accuracy = Measure("styles-letters");
    EXPECT_GE(accuracy.characters, 0.90);
}

// Real writers are harder: floors just under the figures measured when the recognizer
// last changed, so that a change that loses accuracy fails here.
TEST(Accuracy, HeldOutWritersDigitsAndOperators) {
    const Accuracy accuracy = Measure("heldout-digits");
    EXPECT_GE(accuracy.characters, 0.89);
    EXPECT_GE(accuracy.lines, 0.45);
}

TEST(Accuracy, HeldOutWritersLetters) {
    const Accuracy accuracy = Measure("heldout-letters");
    EXPECT_GE(accuracy.characters, 0.87);
    EXPECT_GE(accuracy.lines, 0.30);
}
} // namespace
