/*
 * Checks the rules that keep a recognized line a sensible expression, in three parts.
 * FitsExpression answers whether one character can follow the text before it, with `last` marking
 * it as the line's final character. FitExpression picks from a Ranking (characters with distances,
 * lower being a better shape) the best candidate that fits, else the best shape. OpenBrackets
 * rewrites a whole reading from one Ranking per character so that its brackets pair up, and
 * returns the distance the rewrite added.
 */
#include "ink/recognizer/expression_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace recognizer;

// Each row asks whether `c` may follow `before`: an operator needs a value on each side, so /
// after 12 fits only when more follows, while % may end a line and - may start one as a sign.
TEST(FitsExpression, AllowsOperatorsOnlyBetweenValues) {
    const struct {
        char16_t c;
        const char16_t* before;
        bool last;
        bool fits;
    } cases[] = {
        {u'/', u"", false, false},    {u'/', u"12", false, true},  {u'/', u"12", true, false},
        {u'/', u"12+", false, false}, {u'*', u"(3)", false, true}, {u'=', u"5%", false, true},
        {u'%', u"5", true, true},     {u'%', u"5+", true, false},  {u')', u"(5", true, true},
        {u')', u"", false, false},    {u'(', u"2", false, false},  {u'(', u"2*", false, true},
        {u'(', u"", true, false},     {u'-', u"", false, true},    {u'-', u"7", true, false},
        {u'1', u"", true, true},      {u'.', u"", false, true},    {u'=', u"12+30", true, true},
        {u'=', u"12+", true, false},
    };
    // The row's index in `cases` names a failing row.
    for (const auto& c : cases)
        EXPECT_EQ(FitsExpression(c.c, c.before, c.last), c.fits) << "case " << &c - cases;
}

TEST(FitExpression, TakesTheBestCandidateThatMakesSense) {
    // The / is the best shape by 0.01, so each call below shows whether the rules overrule it.
    const Ranking slashOrOne = {{u'/', 0.05f}, {u'1', 0.06f}, {u'l', 0.07f}};
    // Nothing precedes, so / has no value on its left and the 1 at 0.06 wins.
    EXPECT_EQ(FitExpression(slashOrOne, u"", false).character, u'1');    // 1 of 12+30
    EXPECT_EQ(FitExpression(slashOrOne, u"12", false).character, u'/');  // 12/
    // A line cannot end on /, so the 1 wins again.
    EXPECT_EQ(FitExpression(slashOrOne, u"12", true).character, u'1');   // 121
    EXPECT_EQ(FitExpression(slashOrOne, u"12+", false).character, u'1'); // 12+1

    // At the end, a bracket left open is closed by a ) nearly as good as a 1.
    const Ranking oneOrClose = {{u'1', 0.05f}, {u')', 0.07f}};
    // The ) is 0.02 worse than the 1 but closes the open bracket at the line's end.
    EXPECT_EQ(FitExpression(oneOrClose, u"(35", true).character, u')');
    EXPECT_EQ(FitExpression(oneOrClose, u"35", true).character, u'1');
    EXPECT_EQ(FitExpression(oneOrClose, u"(35", false).character, u'1');
    const Ranking farClose = {{u'1', 0.05f}, {u')', 0.2f}};
    // At 0.15 worse the ) is too far off, and the 1 stands even with a bracket open.
    EXPECT_EQ(FitExpression(farClose, u"(35", true).character, u'1');

    // Nothing fits: the best shape stands.
    const Ranking onlyPlus = {{u'+', 0.05f}};
    // The + cannot start a line, but with no other candidate it is kept.
    EXPECT_EQ(FitExpression(onlyPlus, u"", false).character, u'+');
}

TEST(OpenBrackets, TurnsTheLikeliestOneBeforeALoneCloseIntoTheOpen) {
    const Ranking digit = {{u'7', 0.05f}};
    const Ranking plus = {{u'+', 0.05f}};
    const Ranking close = {{u')', 0.05f}};
    const Ranking bracketLike = {{u'1', 0.05f}, {u'(', 0.06f}};
    const Ranking barelyBracket = {{u'1', 0.05f}, {u'(', 0.09f}};
    const Ranking notBracket = {{u'1', 0.05f}};

    // The ) at the end has no opener. The 1 at index 5 offers no (, the one at index 4 would cost
    // 0.09 - 0.05 = 0.04, and the one at index 2 costs 0.06 - 0.05 = 0.01 and follows a +, so it
    // becomes the (.
    std::u16string text = u"7+1711)";
    float loss =
        OpenBrackets({digit, plus, bracketLike, digit, barelyBracket, notBracket, close}, text);
    EXPECT_EQ(text, u"7+(711)");
    EXPECT_NEAR(loss, 0.01f, 1e-6);

    // A bracket already open, or no 1 that could be one: nothing changes.
    text = u"(7)";
    // Already paired, so no change and no loss.
    EXPECT_EQ(OpenBrackets({bracketLike, digit, close}, text), 0.0f);
    EXPECT_EQ(text, u"(7)");
    text = u"71)";
    EXPECT_EQ(OpenBrackets({digit, notBracket, close}, text), 0.0f);
    EXPECT_EQ(text, u"71)");
    // A ( must make sense where it goes: not right after a digit.
    text = u"71)";
    // A ( right after the 7 would not fit, so the 1 keeps its reading.
    EXPECT_EQ(OpenBrackets({digit, bracketLike, close}, text), 0.0f);
    EXPECT_EQ(text, u"71)");
}

TEST(OpenBrackets, TurnsAnOpenNeverClosedBackIntoAOne) {
    const Ranking digit = {{u'7', 0.05f}};
    const Ranking times = {{u'*', 0.05f}};
    const Ranking close = {{u')', 0.05f}};
    const Ranking arc = {{u'(', 0.05f}, {u'1', 0.05f}};
    const Ranking surelyBracket = {{u'(', 0.05f}, {u'1', 0.4f}};

    // The ( and the 1 score alike, so the unclosed ( turns back into a 1 at no cost.
    std::u16string text = u"7*(7";
    EXPECT_EQ(OpenBrackets({digit, times, arc, digit}, text), 0.0f);
    EXPECT_EQ(text, u"7*17");
    text = u"7*(7";
    // Here the 1 is 0.35 worse, and the ( stays open.
    EXPECT_EQ(OpenBrackets({digit, times, surelyBracket, digit}, text), 0.0f);
    EXPECT_EQ(text, u"7*(7");
    // Of two, only the one left open.
    text = u"(7*(7)";
    // Only the first ( is left unclosed, so it alone becomes a 1.
    OpenBrackets({arc, times, digit, arc, digit, close}, text);
    EXPECT_EQ(text, u"17*(7)");
}

TEST(OpenBrackets, TurnsALoneCloseWithNoOneToOpenItIntoASlash) {
    const Ranking digit = {{u'7', 0.05f}};
    const Ranking slashLike = {{u')', 0.05f}, {u'/', 0.3f}};
    const Ranking onlyClose = {{u')', 0.05f}};

    std::u16string text = u"77)7";
    // No 1 could open it, so the ) becomes the / ranked 0.3, and the loss is 0.3 - 0.05 = 0.25.
    EXPECT_NEAR(OpenBrackets({digit, digit, slashLike, digit}, text), 0.25f, 1e-6);
    EXPECT_EQ(text, u"77/7");
    // At the end a slash makes no sense either, and without one in sight nothing changes.
    text = u"77)";
    // A slash cannot end a line, so the ) stays.
    OpenBrackets({digit, digit, slashLike}, text);
    EXPECT_EQ(text, u"77)");
    text = u"77)7";
    OpenBrackets({digit, digit, onlyClose, digit}, text);
    EXPECT_EQ(text, u"77)7");
}

} // namespace
