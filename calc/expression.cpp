#include "calc/expression.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

// On the operator stack this stands for unary minus.
constexpr char16_t UnaryMinus = u'n';
// Exponents are read up to this size; beyond it every number over- or underflows anyway.
constexpr int ExponentCeiling = 100000;

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// LF, CR, vertical tab, form feed, next line, line separator and paragraph separator.
bool IsLineBreak(char16_t c) {
    switch (c) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029': return true;
    default: return false;
    }
}

// The space, the no-break space, the figure and thin spaces and the narrow no-break space:
// they part words and group digits.
bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\u00A0' || c == u'\u2007' || c == u'\u2009' || c == u'\u202F';
}

bool IsBlank(char16_t c) {
    return c == u'\t' || IsSpace(c);
}

// The operation a character stands for: the typographic minus sign and the en dash count
// as minus, the multiplication and division signs of typeset text as * and /; 0 for any
// other character.
char16_t OperationOf(char16_t c) {
    switch (c) {
    case u'+':
    case u'-':
    case u'*':
    case u'/': return c;
    case u'\u2212':
    case u'\u2013': return u'-';
    case u'\u00D7': return u'*';
    case u'\u00F7': return u'/';
    default: return 0;
    }
}

// Per cent and per mille signs: what they scale is a guess, so text holding one is refused.
bool IsPercentSign(char16_t c) {
    return c == u'%' || c == u'\u066A' || c == u'\u2030' || c == u'\uFF05';
}

// Marks that join the digit groups of one number: spaces, apostrophes, the Arabic thousands
// separator, and the point or the comma that is not the decimal mark.
bool IsGroupingMark(char16_t c, char16_t decimalSeparator) {
    if (c == decimalSeparator)
        return false;
    return IsSpace(c) || c == u'\'' || c == u'\u2019' || c == u'\u066C' || c == u'.' || c == u',';
}

int Precedence(char16_t op) {
    switch (op) {
    case u'(': return 1;
    case u'+':
    case u'-': return 2;
    case u'*':
    case u'/': return 3;
    default: return 4; // unary minus
    }
}

// A tab parts two cells, as a line break parts two lines, unless the expression goes on
// across it: an operation or an opening parenthesis before it, an operation or a closing
// parenthesis after it.
bool TabEndsCell(std::u16string_view text, std::size_t tab) {
    std::size_t before = tab;
    while (before > 0 && IsBlank(text[before - 1]))
        --before;
    if (before > 0 && (OperationOf(text[before - 1]) != 0 || text[before - 1] == u'('))
        return false;
    std::size_t after = tab + 1;
    while (after < text.size() && IsBlank(text[after]))
        ++after;
    return after == text.size() || (OperationOf(text[after]) == 0 && text[after] != u')');
}

// The lines and cells that hold a digit, joined by additions so that a column or a row of
// numbers is summed; lines without a digit (blank lines, headers, labels) are left out.
// Operations and blanks that can have no operand after them, or none before them, are
// dropped from the ends; a leading minus stays.
std::u16string Prepared(std::u16string_view text) {
    std::u16string joined;
    std::u16string piece;
    bool pieceHasDigit = false;
    auto endPiece = [&] {
        if (pieceHasDigit) {
            if (!joined.empty())
                joined += u'+';
            joined += piece;
        }
        piece.clear();
        pieceHasDigit = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsLineBreak(c) || (c == u'\t' && TabEndsCell(text, i))) {
            endPiece();
        } else {
            piece += c;
            pieceHasDigit = pieceHasDigit || IsDigit(c);
        }
    }
    endPiece();

    while (!joined.empty() && (OperationOf(joined.back()) != 0 || IsBlank(joined.back())))
        joined.pop_back();
    std::size_t start = 0;
    while (start < joined.size() && (joined[start] == u'+' || joined[start] == u'*' ||
                                     joined[start] == u'/' || IsBlank(joined[start])))
        ++start;
    return joined.substr(start);
}

// A number as written: its digits and decimal separators, and a power of ten.
struct WrittenNumber {
    std::u16string run;
    int exponent = 0;
};

// Reads the exponent that may follow a number at `e` ("e5", "E-3"); returns the index
// after it, or `e` itself when the letter starts no exponent.
std::size_t ScanExponent(std::u16string_view text, std::size_t e, int& exponent) {
    if (e >= text.size() || (text[e] != u'e' && text[e] != u'E'))
        return e;
    std::size_t i = e + 1;
    int sign = +1;
    if (i < text.size() && (OperationOf(text[i]) == u'+' || OperationOf(text[i]) == u'-')) {
        sign = OperationOf(text[i]) == u'-' ? -1 : +1;
        ++i;
    }
    if (i == text.size() || !IsDigit(text[i]))
        return e;
    int magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        magnitude = std::min(magnitude * 10 + (text[i] - u'0'), ExponentCeiling);
    exponent = sign * magnitude;
    return i;
}

// Reads the number that starts at `start` with a digit or a decimal separator and a digit.
// Grouping marks followed by a digit join the integer part's groups ("1 234", "1.234" where
// the comma is the decimal mark). Returns the index after the number, or npos for a
// grouping mark followed by digits after the decimal mark ("1,234.5" where the comma is
// the decimal mark), which is no number of this locale.
std::size_t ScanNumber(std::u16string_view text, std::size_t start, char16_t decimalSeparator,
                       WrittenNumber& number) {
    bool pastDecimalMark = false;
    std::size_t i = start;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (IsDigit(c) || c == decimalSeparator) {
            number.run += c;
            pastDecimalMark = pastDecimalMark || c == decimalSeparator;
            ++i;
        } else if (IsGroupingMark(c, decimalSeparator)) {
            std::size_t next = i;
            while (next < text.size() && IsGroupingMark(text[next], decimalSeparator))
                ++next;
            if (next == text.size() || !IsDigit(text[next]))
                break;
            if (pastDecimalMark)
                return std::u16string_view::npos;
            i = next;
        } else {
            return ScanExponent(text, i, number.exponent);
        }
    }
    return i;
}

// The plain ASCII decimal text of a run: digits and '-' stay, the first separator becomes
// '.', later ones are dropped.
std::string PlainDecimal(std::u16string_view run, char16_t decimalSeparator) {
    std::string plain;
    bool separatorSeen = false;
    for (char16_t c : run) {
        if (c == decimalSeparator) {
            if (!separatorSeen)
                plain += '.';
            separatorSeen = true;
        } else if (IsDigit(c) || c == u'-') {
            plain += static_cast<char>(c);
        }
    }
    return plain;
}

// The x of a written sum ("12 x 30", "2x(3+4)", "(1+2)X3"): an x between a number or a
// closing bracket and a number, an opening bracket or a signed number multiplies. Any
// other x is a letter and skipped with the words around it.
bool IsTimesLetter(std::u16string_view text, std::size_t i, char16_t decimalSeparator) {
    if (text[i] != u'x' && text[i] != u'X')
        return false;
    std::size_t before = i;
    while (before > 0 && IsBlank(text[before - 1]))
        --before;
    std::size_t after = i + 1;
    while (after < text.size() && IsBlank(text[after]))
        ++after;
    if (before == 0 || after == text.size())
        return false;
    const char16_t left = text[before - 1];
    const char16_t right = text[after];
    const bool numberFollows = [&] {
        std::size_t start = after;
        if (const char16_t sign = OperationOf(right); sign == u'-' || sign == u'+')
            ++start;
        if (start < text.size() && text[start] == decimalSeparator)
            ++start;
        return start < text.size() && IsDigit(text[start]);
    }();
    return (IsDigit(left) || left == u')') && (right == u'(' || numberFollows);
}

bool NumberValue(const WrittenNumber& number, char16_t decimalSeparator, double& value) {
    if (number.run.size() > MaxNumberLength)
        return false;
    if (number.exponent == 0) {
        value = ParseNumberToken(number.run, decimalSeparator);
        return true;
    }
    const std::string plain =
        PlainDecimal(number.run, decimalSeparator) + 'e' + std::to_string(number.exponent);
    value = 0.0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // The run is at most 198 characters, so it alone can neither over- nor underflow: out
    // of range with a positive exponent is too large, with a negative one too small.
    if (result.ec == std::errc::result_out_of_range) {
        if (number.exponent > 0)
            return false;
        value = 0.0;
    }
    return std::isfinite(value);
}

// Operator-precedence evaluation, fed one token at a time. Signs are told from operations
// by position: a + or - where an operand is expected is the sign of what follows.
class Evaluation {
public:
    bool Operand(double value) {
        // Two values side by side ("2(3)", or two numbers with only words between them)
        // have no operation to join them.
        if (!expectingOperand)
            return false;
        values.push_back(value);
        expectingOperand = false;
        return true;
    }

    bool Operation(char16_t op) {
        if (expectingOperand) {
            if (op == u'-')
                operators.push_back(UnaryMinus);
            return op == u'-' || op == u'+';
        }
        // Equal precedence associates to the left; a pending sign goes first.
        while (!operators.empty() && Precedence(operators.back()) >= Precedence(op)) {
            if (!ApplyTop())
                return false;
        }
        operators.push_back(op);
        expectingOperand = true;
        return true;
    }

    bool Open() {
        if (!expectingOperand)
            return false;
        operators.push_back(u'(');
        return true;
    }

    bool Close() {
        if (expectingOperand)
            return false;
        while (!operators.empty() && operators.back() != u'(') {
            if (!ApplyTop())
                return false;
        }
        if (operators.empty())
            return false;
        operators.pop_back();
        return true;
    }

    bool Result(double& value) {
        if (expectingOperand)
            return false;
        while (!operators.empty()) {
            if (operators.back() == u'(' || !ApplyTop())
                return false;
        }
        value = values.back();
        return true;
    }

private:
    bool ApplyTop() {
        const char16_t op = operators.back();
        operators.pop_back();
        if (op == UnaryMinus) {
            values.back() = -values.back();
            return true;
        }
        const double b = values.back();
        values.pop_back();
        double& a = values.back();
        switch (op) {
        case u'+': a = a + b; break;
        case u'-': a = a - b; break;
        case u'*': a = a * b; break;
        default: a = a / b; break;
        }
        return std::isfinite(a);
    }

    std::vector<char16_t> operators;
    std::vector<double> values;
    bool expectingOperand = true;
};

bool Evaluate(std::u16string_view text, char16_t decimalSeparator, double& value) {
    Evaluation evaluation;
    std::size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (IsDigit(c) || (c == decimalSeparator && i + 1 < text.size() && IsDigit(text[i + 1]))) {
            WrittenNumber number;
            double numberValue = 0.0;
            i = ScanNumber(text, i, decimalSeparator, number);
            if (i == std::u16string_view::npos ||
                !NumberValue(number, decimalSeparator, numberValue) ||
                !evaluation.Operand(numberValue))
                return false;
            continue;
        }
        if (IsPercentSign(c))
            return false;
        bool accepted = true;
        if (const char16_t op = OperationOf(c))
            accepted = evaluation.Operation(op);
        else if (IsTimesLetter(text, i, decimalSeparator))
            accepted = evaluation.Operation(u'*');
        else if (c == u'(')
            accepted = evaluation.Open();
        else if (c == u')')
            accepted = evaluation.Close();
        // Any other character (letters, currency signs, units, a stray separator) is skipped.
        if (!accepted)
            return false;
        ++i;
    }
    return evaluation.Result(value);
}

} // namespace

bool EvaluateText(std::u16string_view text, char16_t decimalSeparator, double& value) {
    if (text.size() > MaxExpressionLength)
        return false;
    const std::u16string prepared = Prepared(text);
    return !prepared.empty() && Evaluate(prepared, decimalSeparator, value);
}

double ParseNumberToken(std::u16string_view run, char16_t decimalSeparator) {
    const std::string plain = PlainDecimal(run, decimalSeparator);
    double value = 0.0;
    // Text with no digit ("", "." or "-") fails the conversion and stays 0.
    std::from_chars(plain.data(), plain.data() + plain.size(), value);
    return value;
}
