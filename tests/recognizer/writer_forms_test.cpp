// The store of the writer's own forms, and recognition lifted by it.
#include <gtest/gtest.h>

#include <vector>

#include "ink/recognizer/recognizer.h"
#include "ink/recognizer/writer_forms.h"
#include "tests/recognizer/test_data.h"

namespace {

using namespace recognizer;
using recognizer_test::LoadLine;

constexpr std::uint32_t Network = 0x1234abcd;

// A form that only the given outputs are part of.
std::vector<float> FormOn(std::initializer_list<std::size_t> outputs) {
    std::vector<float> form(FormSize, 0.0f);
    for (std::size_t i : outputs)
        form[i] = 2.5f;
    return form;
}

TEST(WriterForms, LiftsOnlyTheCorrectedCharacterAndOnlyForCloseForms) {
    WriterForms forms(Network);
    forms.Add(u'7', FormOn({1, 2, 3}));
    EXPECT_NEAR(forms.Lift(u'7', FormOn({1, 2, 3})), 8.0f, 0.01f);
    EXPECT_EQ(forms.Lift(u'1', FormOn({1, 2, 3})), 0.0f);
    // Cosine 2/3: a distance of 1/3 lifts a sixth as much; cosine 1/3 is too far.
    EXPECT_NEAR(forms.Lift(u'7', FormOn({1, 2, 4})), 8.0f / 6, 0.05f);
    EXPECT_EQ(forms.Lift(u'7', FormOn({1, 4, 5})), 0.0f);
    // A form that describes nothing is not kept, and a piece like it is lifted by nothing.
    forms.Add(u'x', FormOn({}));
    EXPECT_EQ(forms.Size(), 1u);
    EXPECT_EQ(forms.Lift(u'7', FormOn({})), 0.0f);
}

TEST(WriterForms, KeepsThreeFormsPerCharacterReplacingTheOldest) {
    WriterForms forms(Network);
    for (std::size_t i = 0; i < FormsPerCharacter + 1; ++i)
        forms.Add(u'4', FormOn({i}));
    EXPECT_EQ(forms.Size(), FormsPerCharacter);
    EXPECT_EQ(forms.Lift(u'4', FormOn({0})), 0.0f);
    for (std::size_t i = 1; i < FormsPerCharacter + 1; ++i)
        EXPECT_GT(forms.Lift(u'4', FormOn({i})), 7.9f) << i;
}

TEST(WriterForms, StaysBoundedWhenManyCharactersAreCorrected) {
    WriterForms forms(Network);
    for (std::size_t i = 0; i < MaxForms + 40; ++i)
        forms.Add(static_cast<char16_t>(0x100 + i), FormOn({i % FormSize}));
    EXPECT_EQ(forms.Size(), MaxForms);
    // The newest is kept, the first gone.
    EXPECT_GT(forms.Lift(static_cast<char16_t>(0x100 + MaxForms + 39),
                         FormOn({(MaxForms + 39) % FormSize})), 7.9f);
    EXPECT_EQ(forms.Lift(u'\x100', FormOn({0})), 0.0f);
    EXPECT_LE(forms.Save().size(), 64u * 1024);
}

TEST(WriterForms, SavedFormsLoadBackWithTheirOrder) {
    WriterForms forms(Network);
    for (std::size_t i = 0; i < FormsPerCharacter; ++i)
        forms.Add(u'x', FormOn({i, 20}));
    forms.Add(u'1', FormOn({7}));
    std::optional<WriterForms> loaded = WriterForms::Load(forms.Save(), Network);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Size(), forms.Size());
    EXPECT_NEAR(loaded->Lift(u'1', FormOn({7})), 8.0f, 0.01f);
    // The next form of x replaces the oldest, as before saving.
    loaded->Add(u'x', FormOn({50}));
    EXPECT_LT(loaded->Lift(u'x', FormOn({0})), loaded->Lift(u'x', FormOn({1})));
    EXPECT_TRUE(WriterForms::Load(WriterForms(Network).Save(), Network));
}

TEST(WriterForms, DamagedOrForeignBytesAreNotUsed) {
    WriterForms forms(Network);
    forms.Add(u'7', FormOn({1, 2}));
    forms.Add(u'x', FormOn({3}));
    const std::vector<std::uint8_t> good = forms.Save();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::uint32_t network;
    };
    std::vector<Case> cases = {
        {"nothing", {}, Network},
        {"another network's", good, Network + 1},
        {"cut short", {good.begin(), good.end() - 5}, Network},
        {"one byte longer", good, Network},
        {"a form changed", good, Network},
        {"another format", good, Network},
    };
    cases[3].bytes.push_back(0);
    cases[4].bytes[40] ^= 0x10;
    cases[5].bytes[0] = 'Z';
    for (const Case& c : cases)
        EXPECT_FALSE(WriterForms::Load(c.bytes, c.network)) << c.what;
}

// The text of `line` read with the forms.
std::u16string ReadWith(const WriterForms& forms, const HandwrittenLine& line) {
    return RecognizeInkWords(line, forms).text;
}

TEST(WriterForms, ACorrectedCharacterIsReadAsCorrectedUntilForgotten) {
    const HandwrittenLine line = LoadLine("twelve-plus-thirty.ink");
    WriterForms forms = NewWriterForms();
    const InkRecognition before = RecognizeInkWords(line, forms);
    ASSERT_EQ(before.text, u"12+30");
    ASSERT_FALSE(before.words.empty());
    ASSERT_EQ(before.words.front().characters.size(), before.words.front().length);
    // Say the writer's 3 is a 1 (the next likeliest digit for it): its ink is kept as
    // their 1.
    ASSERT_EQ(before.words.size(), 1u);
    HandwrittenLine three;
    for (std::size_t i : before.words.front().characters[3])
        three.push_back(line[i]);
    LearnCharacterForm(forms, three, u'1');
    EXPECT_EQ(ReadWith(forms, line), u"12+10");
    // Forms kept for another network are not used.
    const std::optional<WriterForms> foreign =
        WriterForms::Load(forms.Save(), forms.NetworkHashValue() + 1);
    EXPECT_FALSE(foreign);
    WriterForms otherNetwork(forms.NetworkHashValue() + 1);
    LearnCharacterForm(otherNetwork, three, u'1');
    EXPECT_EQ(ReadWith(otherNetwork, line), u"12+30");
    forms.Clear();
    EXPECT_EQ(ReadWith(forms, line), u"12+30");
}

} // namespace
