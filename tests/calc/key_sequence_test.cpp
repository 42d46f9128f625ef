// Key sequences replayed from a cleared calculator, with the display checked after every key.
#include "calc_test_support.h"

#include <gtest/gtest.h>

namespace {

// Keys are separated by spaces. Replay returns the display after each key, in order, to compare
// with the displays vector.
struct Sequence {
    const char* keys;
    std::vector<std::string> displays; // after each key
};

void ExpectDisplays(const std::vector<Sequence>& table) {
    for (const Sequence& row : table) {
        SCOPED_TRACE(row.keys);
        CalcEngine engine = CommaEngine();
        // KeyClear is pressed before each row, so every sequence starts from the cleared state
        // whatever CommaEngine leaves set.
        PressKey(engine, KeyClear);
        EXPECT_EQ(Replay(engine, row.keys), row.displays);
    }
}

TEST(KeySequence, ArithmeticRunsLeftToRightAndRepeatsTheLastOperation) {
    // Operations run in the order typed, so 2 + 3 x 4 gives 20. Each = repeats the last operation
    // with the same second operand, and "2 + =" uses the shown number as the second operand. A
    // number typed after a result is used with the repeated operation: 5 + 3 gives 8.
    ExpectDisplays({
        {"2 + 3 x 4 =", {"2", "2", "3", "5", "4", "20"}},
        {"2 + 3 = = =", {"2", "2", "3", "5", "8", "11"}},
        {"2 + =", {"2", "2", "4"}},
        {"2 x =", {"2", "2", "4"}},
        {"2 / =", {"2", "2", "1"}},
        {"2 + 3 = 5 =", {"2", "2", "3", "5", "5", "8"}},
        {"2 x 3 = 4 + 1 =", {"2", "2", "3", "6", "4", "4", "1", "5"}},
        {"5 + +- 3 =", {"5", "5", "-5", "3", "-2"}},
        {"5 + +- =", {"5", "5", "-5", "0"}},
        {"7 - 9 =", {"7", "7", "9", "-2"}},
        {"0 , 1 + 0 , 2 =", {"0", "0,", "0,1", "0,1", "0", "0,", "0,2", "0,3"}},
        {"4 , 3 5 x 1 0 0 =", {"4", "4,", "4,3", "4,35", "4,35", "1", "10", "100", "435"}},
        {"1 / 3 =", {"1", "1", "3", "0,3333333333"}},
        {"2 / 3 =", {"2", "2", "3", "0,6666666667"}},
        {"1 , +", {"1", "1,", "1,"}},
        {"1 2 3 4 5 6 7", {"1", "12", "123", "1 234", "12 345", "123 456", "1 234 567"}},
    });
}

TEST(KeySequence, PercentAppliesToThePendingOperation) {
    // With + and -, % takes the second operand as a percentage of the first: 200 + 10% = 220. With
    // x it multiplies by 0.1 (20), and with / it divides by 0.1 (2 000). After a result, % applies
    // again to that result: 210 + 10% of 210 = 231. With no pending operation, % leaves the
    // display as it is.
    ExpectDisplays({
        {"2 0 0 + 1 0 % =", {"2", "20", "200", "200", "1", "10", "220", "220"}},
        {"2 0 0 - 1 0 %", {"2", "20", "200", "200", "1", "10", "180"}},
        {"2 0 0 x 1 0 %", {"2", "20", "200", "200", "1", "10", "20"}},
        {"2 0 0 / 1 0 %", {"2", "20", "200", "200", "1", "10", "2 000"}},
        {"2 0 0 + 1 0 = %", {"2", "20", "200", "200", "1", "10", "210", "231"}},
        {"2 0 0 + 1 0 % %", {"2", "20", "200", "200", "1", "10", "220", "242"}},
        {"2 0 0 + 1 0 +- %", {"2", "20", "200", "200", "1", "10", "-10", "220"}},
        {"2 0 0 + 1 0 +- =", {"2", "20", "200", "200", "1", "10", "-10", "190"}},
        {"5 0 %", {"5", "50", "50"}},
        {"5 0 + %", {"5", "50", "50", "50"}},
        // = is blocked only straight after %: a following key unblocks it.
        {"2 0 0 + 1 0 % +- =", {"2", "20", "200", "200", "1", "10", "220", "-220", "-210"}},
    });
}

TEST(KeySequence, TypingDecimalsAndSign) {
    // While typing, a trailing fraction zero stays on the display ("1,50"). +- redraws without it
    // but keeps the place value, so the next 7 lands in the third place: -1,507. A second decimal
    // key is ignored. After "1," the tenth fraction digit is refused even though the text would
    // still fit.
    ExpectDisplays({
        {"1 , 5 0 +- 7", {"1", "1,", "1,5", "1,50", "-1,5", "-1,507"}},
        {"1 , +- 5", {"1", "1,", "-1", "-1,5"}},
        {", 5", {"0,", "0,5"}},
        {", , 5", {"0,", "0,", "0,5"}},
        {"1 , 1 1 1 1 1 1 1 1 1 1",
         {"1", "1,", "1,1", "1,11", "1,111", "1,1111", "1,11111", "1,111111", "1,1111111",
          "1,11111111", "1,111111111", "1,111111111"}},
        {"2 + 3 = +-", {"2", "2", "3", "5", "-5"}},
        {"2 + 3 = +- + 1 =", {"2", "2", "3", "5", "-5", "-5", "1", "-4"}},
        {"2 = 3", {"2", "2", "3"}},
        {"2 + 3 = 4", {"2", "2", "3", "5", "4"}},
    });
}

TEST(KeySequence, DigitThatWouldNotFitIsRefused) {
    // Fifteen 7-pixel characters fit the 107-pixel display: twelve grouped digits.
    CalcEngine engine = CommaEngine();
    // The twelfth key fills the display with fifteen characters, and the thirteenth and fourteenth
    // digits leave it unchanged. The stored number still takes part in arithmetic: 123456789012 +
    // 1.
    const auto displays = Replay(engine, "1 2 3 4 5 6 7 8 9 0 1 2 3 4");
    EXPECT_EQ(displays[11], "123 456 789 012");
    EXPECT_EQ(displays[12], "123 456 789 012");
    EXPECT_EQ(displays[13], "123 456 789 012");
    EXPECT_EQ(Replay(engine, "+ 1 =").back(), "123 456 789 013");

    // The decimal key is refused the same way, and typing continues in the integer part.
    engine = CommaEngine();
    // "999 999 999 999," would be sixteen characters, so the decimal key is refused. A
    // decimalScale of 1.0 means no fraction is being typed.
    Replay(engine, "9 9 9 9 9 9 9 9 9 9 9 9 , 1");
    EXPECT_EQ(Narrow(engine.displayText), "999 999 999 999");
    EXPECT_EQ(engine.decimalScale, 1.0);

    // A fraction digit that would not fit keeps the operand and place value as they were.
    engine = CommaEngine();
    // The eighth fraction digit is refused. BS then removes the 7, and 9 lands in the same seventh
    // place. This shows the refused digit changed neither the operand nor the place value.
    Replay(engine, "1 2 3 4 5 6 , 1 2 3 4 5 6 7 8");
    EXPECT_EQ(Narrow(engine.displayText), "123 456,1234567");
    EXPECT_EQ(Replay(engine, "BS 9").back(), "123 456,1234569");
}

TEST(KeySequence, ResultTooWideIsTrimmedOrShownWithAnExponent) {
    ExpectDisplays({
        {"1 / 7 =", {"1", "1", "7", "0,1428571429"}},
        {"9 9 9 9 9 9 9 9 9 9 9 9 x 9 9 9 9 9 9 9 9 9 9 9 9 =",
         {"9",
          "99",
          "999",
          "9 999",
          "99 999",
          "999 999",
          "9 999 999",
          "99 999 999",
          "999 999 999",
          "9 999 999 999",
          "99 999 999 999",
          "999 999 999 999",
          "999 999 999 999",
          "9",
          "99",
          "999",
          "9 999",
          "99 999",
          "999 999",
          "9 999 999",
          "99 999 999",
          "999 999 999",
          "9 999 999 999",
          "99 999 999 999",
          "999 999 999 999",
          // 999 999 999 998 000 000 000 000 to ten significant digits.
          "1e24"}},
    });
    CalcEngine engine = CommaEngine();
    // 99999999 × 1000000 = 99999999000000. Its eight significant digits go into the exponent form,
    // and the trailing zeros are dropped.
    Replay(engine, "9 9 9 9 9 9 9 9 x 1 0 0 0 0 0 0 =");
    EXPECT_EQ(Narrow(engine.displayText), "9,9999999e13");
    // The value is kept whole and goes on being used.
    EXPECT_EQ(Replay(engine, "/ 1 0 0 0 0 0 0 =").back(), "99 999 999");
}

TEST(KeySequence, NonFiniteResultsShowError) {
    // Infinity and NaN show the error text. An operation key keeps it, and arithmetic on the error
    // value shows it again. A digit key or C starts over, and a NaN passed through memory is still
    // shown as the error text.
    ExpectDisplays({
        {"1 / 0 = + 1 =", {"1", "1", "0", "Error", "Error", "1", "Error"}},
        {"0 / 0 = +-", {"0", "0", "0", "Error", "Error"}},
        {"1 / 0 = 5", {"1", "1", "0", "Error", "5"}},
        {"1 / 0 + C", {"1", "1", "0", "Error", "0"}},
        // A quiet NaN taken into memory and recalled still shows the error text.
        {"0 / 0 = M+ C MR", {"0", "0", "0", "Error", "Error", "0", "Error"}},
        {"1 / 0 = M+ C MR +-", {"1", "1", "0", "Error", "Error", "0", "Error", "Error"}},
    });
}

TEST(KeySequence, MemoryRegister) {
    // M+ adds the shown value to memory and finishes the number. C leaves memory alone. MC empties
    // memory but leaves the display as it is. MR shows the memory as a number that can become an
    // operand: 7 M+ 2 + MR = gives 9.
    ExpectDisplays({
        {"5 M+ C 3 M+ MR", {"5", "5", "0", "3", "3", "8"}},
        {"9 M+ MC MR", {"9", "9", "9", "9"}},
        {"9 M+ MC 4 M+ 1 M+ MR", {"9", "9", "9", "4", "4", "1", "1", "5"}},
        {"7 M+ 2 + MR =", {"7", "7", "2", "2", "7", "9"}},
        {"7 M+ C 2 + 3 = MR =", {"7", "7", "0", "2", "2", "3", "5", "7", "7"}},
        // M+ finishes the number: the next digit starts a new one.
        {"1 2 M+ 3", {"1", "12", "12", "3"}},
        {"2 + 3 M+ 4 =", {"2", "2", "3", "3", "4", "6"}},
        {"6 +- M+ C MR", {"6", "-6", "-6", "0", "-6"}},
    });
}

TEST(KeySequence, KeysThatDoNotApplyAreIgnored) {
    // BS does nothing after an operation key, after a result, after M+ or after MR. MR and MC on
    // empty memory show 0.
    ExpectDisplays({
        {"5 + BS", {"5", "5", "5"}},
        {"5 + 3 = BS", {"5", "5", "3", "8", "8"}},
        {"5 M+ BS 1", {"5", "5", "5", "1"}},
        {"7 M+ C 2 + MR BS", {"7", "7", "0", "2", "2", "7", "7"}},
        {"MR MC 3", {"0", "0", "3"}},
        {"3 =", {"3", "3"}},
    });
    CalcEngine engine = CommaEngine();
    Replay(engine, "4 + 5");
    // A copy of the whole engine is kept before the unknown codes are pressed, so the fields can
    // be compared afterwards.
    const CalcEngine before = engine;
    // Codes that match no key, including negative ones, must change neither the display, the
    // second operand nor the entry state.
    for (int code : {0, 100, 124, 125, -1})
        PressKey(engine, code);
    EXPECT_EQ(engine.displayText, before.displayText);
    EXPECT_EQ(engine.operand2, before.operand2);
    EXPECT_EQ(engine.entryState, before.entryState);
}

TEST(KeySequence, ClearKeepsMemoryAndAsksForRepaints) {
    CalcEngine engine = CommaEngine();
    std::vector<DisplayArea> repaints;
    // Each repaint request is recorded in order, so both the areas and their number are checked.
    engine.repaint = [&](DisplayArea area) { repaints.push_back(area); };

    Replay(engine, "5 M+");
    EXPECT_TRUE(engine.memoryInUse);
    // The digit repaints the text. M+ repaints only the memory indicator, because memory comes
    // into use and the display text is unchanged.
    EXPECT_EQ(repaints, (std::vector{DisplayArea::Text, DisplayArea::MemoryIndicator}));

    repaints.clear();
    Replay(engine, "C M+ +");
    EXPECT_TRUE(engine.memoryInUse);
    EXPECT_EQ(engine.memoryValue, 5.0);
    // C shows "0"; a second M+ and an operation key without evaluation repaint nothing.
    EXPECT_EQ(repaints, std::vector{DisplayArea::Text});

    repaints.clear();
    Replay(engine, "MC MC");
    EXPECT_FALSE(engine.memoryInUse);
    // Only the first MC changes the memory state, so the second one asks for no repaint.
    EXPECT_EQ(repaints, std::vector{DisplayArea::MemoryIndicator});
}

TEST(KeySequence, StartsShowingZeroWithAFinishedFirstOperand) {
    // A default-constructed engine starts as if a first operand 0 were finished. An operation key
    // can follow at once: 0 + 2 = 2.
    CalcEngine engine;
    EXPECT_EQ(Narrow(engine.displayText), "0");
    EXPECT_EQ(engine.entryState, FirstComplete);
    EXPECT_EQ(Replay(engine, "+ 2 ="), (std::vector<std::string>{"0", "2", "2"}));
}

TEST(DecimalPlaces, CountsTypedFractionDigitsPlusOne) {
    EXPECT_EQ(DecimalPlaces(1.0), 0);
    EXPECT_EQ(DecimalPlaces(10.0), 0);
    // The scale is built by repeated multiplication by 0.1, which is inexact, yet each count must
    // still come out exact up to eleven places.
    double scale = 0.1;
    for (int places = 1; places <= 11; ++places) {
        EXPECT_EQ(DecimalPlaces(scale), places);
        scale *= 0.1;
    }
}

} // namespace
