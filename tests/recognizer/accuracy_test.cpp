// Accuracy on handwriting that nothing was trained or tuned on:
// - styles-*: our own hand-drawn forms and the Hershey cursive font's, each character
//   written once with its own wobble, turn and stretch, on lines of their own slant and
//   size (made by data/make_style_lines.py);
// - writers-*: UNIPEN writers of the test group, each line one writer's own characters at
//   their real sizes (made by ink/recognizer/training/compose_lines.py): digits alone,
//   sums and words;
//   real-sums are sums whose symbols are sized, placed and spaced as people write them
//   (a low, small =, brackets taller than the digits, wider gaps around operators);
// - sites-*: the same for the writers of sites whose tablets a second network never saw
//   in training (data/site-split-classifier.bin, trained on the other sites).
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>

#include "ink/recognizer/network_classifier.h"
#include "ink/recognizer/recognizer.h"
#include "ink/recognizer/stroke_text.h"
#include "tests/recognizer/test_data.h"

namespace recognizer {
extern const CharacterNetwork SiteSplitNetwork;
}

namespace {

using recognizer::NetworkClassifier;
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

Accuracy Measure(const std::string& name,
                 const NetworkClassifier& classifier = NetworkClassifier::BuiltIn()) {
    const StrokeTextResult ink = ParseStrokeText(ReadDataFile(name + ".ink"));
    EXPECT_EQ(ink.error, "");
    std::istringstream expected(ReadDataFile(name + ".expected"));
    std::size_t edits = 0, characters = 0, exact = 0;
    for (const HandwrittenLine& line : ink.lines) {
        std::string text;
        std::getline(expected, text);
        const std::u16string want(text.begin(), text.end());
        const std::size_t distance = EditDistance(RecognizeInk(line, classifier), want);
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

// Real writers nothing was trained or tuned on: floors just under the figures measured
// when the recognizer last changed, so that a change that loses accuracy fails here.
// A lone digit is read right when its line reads exactly that digit; a digit misread as
// two characters costs the character figure twice.
TEST(Accuracy, HeldOutWritersDigitsAlone) {
    const Accuracy accuracy = Measure("writers-digits-alone");
    EXPECT_GE(accuracy.characters, 0.955);
    EXPECT_GE(accuracy.lines, 0.98);
}

TEST(Accuracy, HeldOutWritersSums) {
    const Accuracy accuracy = Measure("writers-sums");
    EXPECT_GE(accuracy.characters, 0.935);
    EXPECT_GE(accuracy.lines, 0.69);
}

TEST(Accuracy, HeldOutWritersRealSums) {
    const Accuracy accuracy = Measure("writers-real-sums");
    EXPECT_GE(accuracy.characters, 0.93);
    EXPECT_GE(accuracy.lines, 0.63);
}

TEST(Accuracy, HeldOutWritersWords) {
    EXPECT_GE(Measure("writers-words").characters, 0.92);
}

// The same for writers of sites whose tablets the site-split network never saw.
const NetworkClassifier& SiteSplitClassifier() {
    static const NetworkClassifier classifier(recognizer::SiteSplitNetwork);
    return classifier;
}

TEST(Accuracy, HeldOutSitesDigitsAlone) {
    const Accuracy accuracy = Measure("sites-digits-alone", SiteSplitClassifier());
    EXPECT_GE(accuracy.characters, 0.975);
    EXPECT_GE(accuracy.lines, 0.975);
}

TEST(Accuracy, HeldOutSitesSums) {
    const Accuracy accuracy = Measure("sites-sums", SiteSplitClassifier());
    EXPECT_GE(accuracy.characters, 0.925);
    EXPECT_GE(accuracy.lines, 0.50);
}

TEST(Accuracy, HeldOutSitesRealSums) {
    const Accuracy accuracy = Measure("sites-real-sums", SiteSplitClassifier());
    EXPECT_GE(accuracy.characters, 0.85);
    EXPECT_GE(accuracy.lines, 0.28);
}

TEST(Accuracy, HeldOutSitesWords) {
    EXPECT_GE(Measure("sites-words", SiteSplitClassifier()).characters, 0.825);
}

} // namespace

// The words of text parted at spaces.
std::vector<std::u16string> SpaceSeparated(const std::u16string& text) {
    std::vector<std::u16string> words;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(u' ', start), text.size());
        if (end > start)
            words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// Of the misread words of held-out writers' lines (lines read with as many words as were
// written), the share whose right reading is among the alternates offered for it.
double RightWordOffered(const std::vector<std::string>& names,
                        const NetworkClassifier& classifier) {
    std::size_t misread = 0, offered = 0;
    for (const std::string& name : names) {
        const StrokeTextResult ink = ParseStrokeText(ReadDataFile(name + ".ink"));
        std::istringstream expected(ReadDataFile(name + ".expected"));
        for (const HandwrittenLine& line : ink.lines) {
            std::string text;
            std::getline(expected, text);
            const std::vector<std::u16string> want =
                SpaceSeparated(std::u16string(text.begin(), text.end()));
            const InkRecognition read = RecognizeInkWords(line, classifier);
            if (read.words.size() != want.size())
                continue;
            for (std::size_t i = 0; i < want.size(); ++i) {
                const RecognizedWordReading& word = read.words[i];
                if (read.text.substr(word.start, word.length) == want[i])
                    continue;
                ++misread;
                offered += std::find(word.alternates.begin(), word.alternates.end(), want[i]) !=
                           word.alternates.end();
            }
        }
    }
    const double share = static_cast<double>(offered) / std::max<std::size_t>(misread, 1);
    std::cout << "right word offered for " << 100 * share << " % of " << misread
              << " misread words\n";
    return share;
}

// Floors just under the figures measured when the alternates last changed.
TEST(Accuracy, HeldOutMisreadWordsOfferTheRightOne) {
    const std::vector<std::string> writers = {"writers-real-sums", "writers-sums",
                                              "writers-words", "writers-digits-alone"};
    EXPECT_GE(RightWordOffered(writers, NetworkClassifier::BuiltIn()), 0.50);
    const std::vector<std::string> sites = {"sites-real-sums", "sites-sums", "sites-words",
                                            "sites-digits-alone"};
    EXPECT_GE(RightWordOffered(sites, SiteSplitClassifier()), 0.33);
}
