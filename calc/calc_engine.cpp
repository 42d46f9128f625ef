#include "calc/calc_engine.h"

#include "calc/display_format.h"

#include <algorithm>
#include <cmath>

namespace {

// Typing allows at most nine digits after the separator.
constexpr int MaxTypedDecimalPlaces = 9;

struct Signed {
    double magnitude;
    int sign;
};

// Splits a value into magnitude and sign; 0.0 and -0.0 are both positive.
Signed Normalise(double value) {
    if (value < 0.0)
        return {-value, -1};
    return {value, +1};
}

// The place value that typing reaches after `places` - 1 fraction digits: 1.0, then 0.1
// multiplied by 0.1 once per digit. Backspace returns to exactly these values so that the
// place value never drifts from what typing the same digits afresh would give.
double TypedScale(int places) {
    if (places <= 0)
        return 1.0;
    double scale = 0.1;
    for (int i = 1; i < places; ++i)
        scale *= 0.1;
    return scale;
}

bool IsTyping(const CalcEngine& e) {
    return e.entryState == TypingFirst || e.entryState == TypingSecond;
}

bool OnSecondOperand(const CalcEngine& e) {
    return e.entryState == TypingSecond || e.entryState == SecondComplete;
}

// The operand that typing, backspace and sign change act on.
double& CurrentOperand(CalcEngine& e) {
    return OnSecondOperand(e) ? e.operand2 : e.operand1;
}
int& CurrentSign(CalcEngine& e) {
    return OnSecondOperand(e) ? e.sign2 : e.sign1;
}

void StartNewOperandIfComplete(CalcEngine& e) {
    if ((e.entryState == AfterOperation && !e.resultShown) || e.entryState == SecondComplete) {
        e.entryState = TypingSecond;
        e.operand2 = 0.0;
        e.sign2 = +1;
        e.decimalScale = 1.0;
    } else if (e.entryState == FirstComplete || (e.entryState == AfterOperation && e.resultShown)) {
        e.entryState = TypingFirst;
        e.operand1 = 0.0;
        e.sign1 = +1;
        e.decimalScale = 1.0;
    }
}

// Shows an evaluation's result and stores it in operand1.
void ShowResult(CalcEngine& e, double value) {
    const Signed v = Normalise(value);
    ShowNumber(e, v.magnitude, v.sign);
    e.operand1 = v.magnitude;
    e.sign1 = v.sign;
}

double PlainResult(const CalcEngine& e) {
    const double s1 = e.sign1;
    const double s2 = e.sign2;
    switch (e.pendingOp) {
    case OpAdd: return (s2 * e.operand2) + (s1 * e.operand1);
    case OpSubtract: return (s1 * e.operand1) - (s2 * e.operand2);
    case OpMultiply: return ((s2 * s1) * e.operand2) * e.operand1;
    case OpDivide: return static_cast<double>(e.sign2 * e.sign1) * (e.operand1 / e.operand2);
    case OpNone: break;
    }
    return s1 * e.operand1;
}

// The percentage is always taken by the second operand's magnitude.
double PercentResult(const CalcEngine& e) {
    const double s1 = e.sign1;
    switch (e.pendingOp) {
    case OpAdd: return (((e.operand2 * 0.01) + 1.0) * s1) * e.operand1;
    case OpSubtract: return (s1 * e.operand1) - (((e.operand2 * s1) * e.operand1) * 0.01);
    case OpMultiply: return ((s1 * e.operand2) * e.operand1) * 0.01;
    case OpDivide: return ((100.0 / e.operand2) * s1) * e.operand1;
    case OpNone: break;
    }
    return s1 * e.operand1;
}

void ApplyCompletion(CalcEngine& e) {
    switch (e.entryState) {
    case TypingFirst: e.entryState = FirstComplete; break;
    case AfterOperation: e.entryState = e.resultShown ? FirstComplete : SecondComplete; break;
    case TypingSecond: e.entryState = SecondComplete; break;
    case FirstComplete:
    case SecondComplete: break;
    }
}

void PressDigit(CalcEngine& e, int digit) {
    StartNewOperandIfComplete(e);
    double& operand = CurrentOperand(e);
    double candidate = operand;
    double candidateScale = e.decimalScale;
    if (!(e.decimalScale < 1.0)) {
        candidate = operand * 10.0 + digit;
    } else if (DecimalPlaces(e.decimalScale) <= MaxTypedDecimalPlaces) {
        candidate = (e.decimalScale * digit) + operand;
        candidateScale = e.decimalScale * 0.1;
    }
    if (!TryShowNumber(e, candidate, CurrentSign(e), DecimalPlaces(candidateScale), false))
        return; // the digit would not fit the display
    e.decimalScale = candidateScale;
    operand = candidate;
}

void PressDecimal(CalcEngine& e) {
    StartNewOperandIfComplete(e);
    if (!(e.decimalScale < 1.0) && TryShowNumber(e, CurrentOperand(e), CurrentSign(e), 1, false))
        e.decimalScale = 0.1;
}

void PressSign(CalcEngine& e) {
    const int decimals = IsTyping(e) ? DecimalPlaces(e.decimalScale) : ResultForm;
    int& sign = CurrentSign(e);
    if (TryShowNumber(e, CurrentOperand(e), -sign, decimals, true))
        sign = -sign;
}

// Removes the last typed digit, or the separator when no digit follows it. The place value
// lies a little above the exact power of ten, so the digit's remainder is rounded to a whole
// multiple of ten and the integer part to a whole number before they are used; taken as
// computed they come out one below and remove the wrong amount.
void PressBackspace(CalcEngine& e) {
    if (!IsTyping(e))
        return;
    double& operand = CurrentOperand(e);
    double v = operand;
    if (e.decimalScale < 1.0) {
        const int places = DecimalPlaces(e.decimalScale);
        if (places > 1) {
            const double remainder = std::fmod(v / e.decimalScale, 100.0);
            const double lastDigitTimesTen = std::fmod(std::round(remainder / 10.0) * 10.0, 100.0);
            // The subtraction leaves a trace of rounding: never let it turn the magnitude
            // negative, and leave a whole number once the last fraction digit is gone.
            v = std::max(0.0, v - (e.decimalScale * lastDigitTimesTen));
            if (places == 2)
                v = std::round(v);
        }
        e.decimalScale = TypedScale(places - 1);
    } else {
        v = static_cast<double>(std::llround(v) / 10);
    }
    operand = v;
    TryShowNumber(e, v, CurrentSign(e), DecimalPlaces(e.decimalScale), false);
}

void PressOperation(CalcEngine& e, PendingOp op) {
    if (OnSecondOperand(e))
        ShowResult(e, PlainResult(e));
    e.entryState = AfterOperation;
    e.resultShown = false;
    e.pendingOp = op;
    e.decimalScale = 1.0;
    e.operand2 = e.operand1;
    e.sign2 = e.sign1;
}

void FinishEvaluation(CalcEngine& e) {
    e.entryState = AfterOperation;
    e.resultShown = true;
    e.decimalScale = 1.0;
}

void PressEquals(CalcEngine& e) {
    if (e.equalsBlocked)
        return;
    if (e.pendingOp == OpNone || e.entryState == FirstComplete) {
        e.entryState = FirstComplete;
        return;
    }
    ShowResult(e, PlainResult(e));
    FinishEvaluation(e);
}

void PressPercent(CalcEngine& e) {
    if (e.entryState == TypingFirst || e.entryState == FirstComplete ||
        (e.entryState == AfterOperation && !e.resultShown))
        return;
    ShowResult(e, PercentResult(e));
    FinishEvaluation(e);
    e.equalsBlocked = true;
}

void PressMemoryClear(CalcEngine& e) {
    if (!e.memoryInUse)
        return;
    e.memoryInUse = false;
    RefreshMemoryIndicator(e);
}

void PressMemoryRecall(CalcEngine& e) {
    if (!e.memoryInUse)
        return;
    const Signed v = Normalise(e.memoryValue);
    const bool intoSecond =
        (e.entryState == AfterOperation && !e.resultShown) || OnSecondOperand(e);
    (intoSecond ? e.operand2 : e.operand1) = v.magnitude;
    (intoSecond ? e.sign2 : e.sign1) = v.sign;
    ApplyCompletion(e);
    ShowNumber(e, v.magnitude, v.sign);
}

void PressMemoryAdd(CalcEngine& e) {
    const double x = OnSecondOperand(e) ? e.sign2 * e.operand2 : e.sign1 * e.operand1;
    e.memoryValue = e.memoryInUse ? e.memoryValue + x : x;
    ApplyCompletion(e);
    if (!e.memoryInUse) {
        e.memoryInUse = true;
        RefreshMemoryIndicator(e);
    }
}

void PressClear(CalcEngine& e) {
    e.pendingOp = OpNone;
    e.entryState = TypingFirst;
    e.decimalScale = 1.0;
    e.operand1 = e.operand2 = 0.0;
    e.sign1 = e.sign2 = +1;
    TryShowNumber(e, 0.0, +1, ResultForm, false);
}

int DigitOf(int code) {
    switch (code) {
    case Key0: return 0;
    case Key1: return 1;
    case Key2: return 2;
    case Key3: return 3;
    case Key4: return 4;
    case Key5: return 5;
    case Key6: return 6;
    case Key7: return 7;
    case Key8: return 8;
    case Key9: return 9;
    default: return -1;
    }
}

} // namespace

void PressKey(CalcEngine& engine, int code) {
    if (code < FirstKeyCode || code > LastKeyCode)
        return;
    if (engine.equalsBlocked && code != KeyEquals)
        engine.equalsBlocked = false;
    if (const int digit = DigitOf(code); digit >= 0) {
        PressDigit(engine, digit);
        return;
    }
    switch (code) {
    case KeyClear: PressClear(engine); break;
    case KeyBackspace: PressBackspace(engine); break;
    case KeyDecimal: PressDecimal(engine); break;
    case KeySign: PressSign(engine); break;
    case KeyAdd: PressOperation(engine, OpAdd); break;
    case KeySubtract: PressOperation(engine, OpSubtract); break;
    case KeyMultiply: PressOperation(engine, OpMultiply); break;
    case KeyDivide: PressOperation(engine, OpDivide); break;
    case KeyEquals: PressEquals(engine); break;
    case KeyPercent: PressPercent(engine); break;
    case KeyMemoryClear: PressMemoryClear(engine); break;
    case KeyMemoryRecall: PressMemoryRecall(engine); break;
    case KeyMemoryAdd: PressMemoryAdd(engine); break;
    }
}

int DecimalPlaces(double scale) {
    int places = 0;
    while (scale < 1.0 && scale > 0.0) {
        scale *= 10.0;
        ++places;
    }
    return places;
}

void RefreshMemoryIndicator(CalcEngine& engine) {
    if (engine.repaint)
        engine.repaint(DisplayArea::MemoryIndicator);
}
