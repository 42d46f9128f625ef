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

bool IsDigitAt(std::u16string_view text, std::size_t i) {
    return i < text.size() && IsDigit(text[i]);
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

// Latin, Greek and Cyrillic letters (the multiplication and division signs excepted).
bool IsLetter(char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
        return true;
    return (c >= u'\u00C0' && c <= u'\u024F' && c != u'\u00D7' && c != u'\u00F7') ||
           (c >= u'\u0370' && c <= u'\u04FF');
}

bool IsLetterAt(std::u16string_view text, std::size_t i) {
    return i < text.size() && IsLetter(text[i]);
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

// The per-cent sign, also in its Arabic and full-width forms.
bool IsPercentSign(char16_t c) {
    return c == u'%' || c == u'\u066A' || c == u'\uFF05';
}

// Per mille: what it scales is a guess, so text holding one is refused.
constexpr char16_t PerMilleSign = u'\u2030';

// Marks that may join the digit groups of one number: spaces, apostrophes, the Arabic
// thousands separator, and the point or the comma that is not the decimal mark.
bool IsGroupingMark(char16_t c, char16_t decimalSeparator) {
    if (c == decimalSeparator)
        return false;
    return IsSpace(c) || c == u'\'' || c == u'\u2019' || c == u'\u066C' || c == u'.' || c == u',';
}

// The point where the comma is the decimal mark, the comma where the point is: text copied
// from the other convention uses it as its decimal mark. None for other decimal marks.
char16_t OtherMark(char16_t decimalSeparator) {
    switch (decimalSeparator) {
    case u',': return u'.';
    case u'.': return u',';
    default: return 0;
    }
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

// A number as written: its digits with the decimal separator as its one decimal mark, and a
// power of ten.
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
    if (!IsDigitAt(text, i))
        return e;
    int magnitude = 0;
    for (; IsDigitAt(text, i); ++i)
        magnitude = std::min(magnitude * 10 + (text[i] - u'0'), ExponentCeiling);
    exponent = sign * magnitude;
    return i;
}

// Whether the grouping mark at `mark` joins two digit groups: exactly three digits follow
// it, and the digits before it are a whole group (the first group of a number is one to
// three digits and does not start with 0).
bool JoinsGroups(std::u16string_view text, std::size_t mark, const std::u16string& run,
                 int groupDigits, bool grouped) {
    for (std::size_t k = mark + 1; k <= mark + 3; ++k) {
        if (!IsDigitAt(text, k))
            return false;
    }
    if (IsDigitAt(text, mark + 4))
        return false;
    if (grouped)
        return groupDigits == 3;
    return groupDigits >= 1 && groupDigits <= 3 && run[0] != u'0';
}

// Reads the number that starts at `start` with a digit or a decimal mark and a digit.
// Grouping marks join only groups of three ("1 234 567"); the other convention's decimal
// mark is read as one where it cannot group ("1.5" where the comma is the decimal mark).
// Any other mark ends the number, so that two marks in a row or a mark beside the decimal
// mark keep the numbers on either side apart. Returns the index after the number, or npos
// for digit groups after the decimal mark ("1,234.5" where the comma is the decimal mark),
// which is no number of this locale.
std::size_t ScanNumber(std::u16string_view text, std::size_t start, char16_t decimalSeparator,
                       WrittenNumber& number) {
    const char16_t otherMark = OtherMark(decimalSeparator);
    bool hasDecimalMark = false;
    bool grouped = false;
    bool otherMarkGroups = false; // then it cannot also be the decimal mark
    int groupDigits = 0;
    std::size_t i = start;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (IsDigit(c)) {
            number.run += c;
            ++groupDigits;
            ++i;
            continue;
        }
        const bool isDecimalMark =
            c == decimalSeparator ||
            (c == otherMark && !otherMarkGroups && IsDigitAt(text, i + 1) &&
             !JoinsGroups(text, i, number.run, groupDigits, grouped));
        if (isDecimalMark) {
            // A second decimal mark starts another number.
            if (hasDecimalMark)
                break;
            number.run += decimalSeparator;
            hasDecimalMark = true;
            ++i;
        } else if (IsGroupingMark(c, decimalSeparator)) {
            if (hasDecimalMark && IsDigitAt(text, i + 1))
                return std::u16string_view::npos;
            if (hasDecimalMark || !JoinsGroups(text, i, number.run, groupDigits, grouped))
                break;
            grouped = true;
            otherMarkGroups = otherMarkGroups || c == otherMark;
            groupDigits = 0;
            ++i;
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

// The length of the run of digits at `start` (at most `limit` + 1 counted).
int DigitRun(std::u16string_view text, std::size_t start, int limit) {
    int length = 0;
    while (length <= limit && IsDigitAt(text, start + length))
        ++length;
    return length;
}

// A date at `start`: three digit runs joined by the same '-', '/' or '.', as a year with
// month and day (2024-01-15) or day and month with a year (15/01/2024, 15.01.24). A '-'
// date needs its four-digit year, so that 10-5-20 stays a subtraction.
bool IsDate(std::u16string_view text, std::size_t start) {
    int lengths[3];
    int values[3];
    std::size_t i = start;
    char16_t separator = 0;
    for (int part = 0; part < 3; ++part) {
        lengths[part] = DigitRun(text, i, 4);
        if (lengths[part] == 0 || lengths[part] > 4)
            return false;
        values[part] = 0;
        for (int k = 0; k < lengths[part]; ++k)
            values[part] = values[part] * 10 + (text[i + k] - u'0');
        i += lengths[part];
        if (part < 2) {
            if (i >= text.size() || (separator != 0 && text[i] != separator))
                return false;
            separator = text[i];
            if (separator != u'-' && separator != u'/' && separator != u'.')
                return false;
            ++i;
        }
    }
    if (i < text.size() && text[i] == separator && IsDigitAt(text, i + 1))
        return false;
    const auto dayAndMonth = [](int a, int b) {
        return a >= 1 && b >= 1 && a <= 31 && b <= 31 && (a <= 12 || b <= 12);
    };
    const bool yearFirst = lengths[0] == 4 && lengths[1] <= 2 && lengths[2] <= 2 &&
                           dayAndMonth(values[1], values[2]);
    const bool yearLast = lengths[0] <= 2 && lengths[1] <= 2 &&
                          (lengths[2] == 4 || (lengths[2] == 2 && separator != u'-')) &&
                          dayAndMonth(values[0], values[1]);
    return yearFirst || yearLast;
}

// Three capital letters directly before `i`, not part of a longer word: a currency code
// such as USD or EUR, which a number may follow without a space.
bool CurrencyCodeBefore(std::u16string_view text, std::size_t i) {
    if (i < 3)
        return false;
    for (std::size_t k = i - 3; k < i; ++k) {
        if (text[k] < u'A' || text[k] > u'Z')
            return false;
    }
    return i == 3 || !IsLetter(text[i - 4]);
}

// The end of the word at `i`: its letters and digits, and marks between its digits.
std::size_t WordEnd(std::u16string_view text, std::size_t i) {
    while (i < text.size() &&
           (IsLetter(text[i]) || IsDigit(text[i]) ||
            ((text[i] == u'.' || text[i] == u',') && IsDigitAt(text, i + 1))))
        ++i;
    return i;
}

enum class TokenKind { Number, Operation, Open, Close, Percent };

struct Token {
    TokenKind kind;
    char16_t op = 0;     // an Operation's + - * /
    double value = 0.0;  // a Number's value
};

// Splits one line or cell into numbers, operations, parentheses and per-cent signs. Words,
// currency signs, units and other symbols are skipped. Returns false for what cannot be
// read without guessing: a date, a number glued to a word that holds digits ("3e2e2",
// "4K60"), an x between a number and a sign ("6x+48"), per mille, a malformed number.
class Tokenizer {
public:
    Tokenizer(std::u16string_view text, char16_t decimalSeparator)
        : text(text), decimalSeparator(decimalSeparator) {}

    bool Read(std::vector<Token>& tokens) {
        std::size_t i = 0;
        while (i < text.size()) {
            const char16_t c = text[i];
            if (StartsNumber(i)) {
                if (!ReadNumber(i, tokens))
                    return false;
            } else if (const char16_t op = OperationOf(c)) {
                tokens.push_back({TokenKind::Operation, op});
                ++i;
            } else if (const XRole role = RoleOfX(i); role != XRole::Letter) {
                if (role == XRole::Refused)
                    return false;
                tokens.push_back({TokenKind::Operation, u'*'});
                timesX = i;
                ++i;
            } else if (IsLetter(c) && IsDigitAt(text, i + 1) && !CurrencyCodeBefore(text, i + 1)) {
                // Digits glued to letters on their left belong to a word: Q1, A4, MP3.
                i = WordEnd(text, i);
            } else if (c == PerMilleSign) {
                return false;
            } else {
                if (IsPercentSign(c)) {
                    tokens.push_back({TokenKind::Percent});
                } else if (c == u'(') {
                    tokens.push_back({TokenKind::Open});
                } else if (c == u')') {
                    tokens.push_back({TokenKind::Close});
                    operandEnd = i + 1;
                }
                // Any other character (letters, currency signs, units, a stray mark) is
                // skipped.
                ++i;
            }
        }
        return true;
    }

private:
    bool IsDecimalMark(char16_t c) const {
        return c == decimalSeparator || (c != 0 && c == OtherMark(decimalSeparator));
    }

    // A digit, or a decimal mark with a digit after it that does not end a word ("No.5").
    bool StartsNumber(std::size_t i) const {
        if (IsDigit(text[i]))
            return true;
        const bool afterWord = i > 0 && IsLetter(text[i - 1]) && i - 1 != timesX;
        return IsDecimalMark(text[i]) && IsDigitAt(text, i + 1) && !afterWord;
    }

    bool ReadNumber(std::size_t& i, std::vector<Token>& tokens) {
        if (IsDigit(text[i]) && IsDate(text, i))
            return false;
        WrittenNumber number;
        double value = 0.0;
        const std::size_t end = ScanNumber(text, i, decimalSeparator, number);
        if (end == std::u16string_view::npos || !NumberValue(number, decimalSeparator, value))
            return false;
        // Letters glued to the number and followed by digits make a code, not a number.
        std::size_t after = end;
        while (IsLetterAt(text, after))
            ++after;
        const bool timesLetter = after == end + 1 && (text[end] == u'x' || text[end] == u'X');
        if (after > end && IsDigitAt(text, after) && !timesLetter)
            return false;
        tokens.push_back({TokenKind::Number, 0, value});
        i = end;
        operandEnd = end;
        return true;
    }

    enum class XRole { Letter, Times, Refused };

    // The x of a written sum ("12 x 30", "2x(3+4)", "(1+2)X3") stands alone between a number
    // or a closing bracket and a digit or an opening bracket; then it multiplies. Before a
    // sign ("6x+48", "2 x -3") it may as well be an unknown, so the text is refused. Any
    // other x is a letter.
    XRole RoleOfX(std::size_t x) const {
        if ((text[x] != u'x' && text[x] != u'X') || (x > 0 && IsLetter(text[x - 1])) ||
            IsLetterAt(text, x + 1))
            return XRole::Letter;
        const bool afterOperand =
            operandEnd != std::u16string_view::npos &&
            std::all_of(text.begin() + operandEnd, text.begin() + x, IsSpace);
        std::size_t next = x + 1;
        while (next < text.size() && IsSpace(text[next]))
            ++next;
        if (!afterOperand || next == text.size())
            return XRole::Letter;
        if (IsDigit(text[next]) || text[next] == u'(' ||
            (IsDecimalMark(text[next]) && IsDigitAt(text, next + 1)))
            return XRole::Times;
        return OperationOf(text[next]) != 0 ? XRole::Refused : XRole::Letter;
    }

    std::u16string_view text;
    char16_t decimalSeparator;
    // Where the last number or closing bracket ended; npos before the first.
    std::size_t operandEnd = std::u16string_view::npos;
    // The last x taken as a multiplication.
    std::size_t timesX = std::u16string_view::npos;
};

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

    // b% as the keypad takes it: after a + or - the share b/100 of the value before that
    // operation (200+10% = 220), anywhere else b/100 (200*10% = 20).
    bool Percent() {
        if (expectingOperand)
            return false;
        std::size_t top = operators.size();
        while (top > 0 && operators[top - 1] == UnaryMinus)
            --top;
        double& share = values.back();
        if (top > 0 && (operators[top - 1] == u'+' || operators[top - 1] == u'-'))
            share = values[values.size() - 2] * share / 100.0;
        else
            share = share / 100.0;
        return std::isfinite(share);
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

bool IsOperation(const Token& token, char16_t op) {
    return token.kind == TokenKind::Operation && token.op == op;
}

// A number alone on its line with its signs and a per-cent sign ("15%", "-2,5 %") reads as
// the number: there is nothing it is a share of.
bool NumberAlone(const std::vector<Token>& tokens, double& value) {
    if (tokens.size() < 2 || tokens.back().kind != TokenKind::Percent ||
        tokens[tokens.size() - 2].kind != TokenKind::Number)
        return false;
    value = tokens[tokens.size() - 2].value;
    for (std::size_t k = 0; k + 2 < tokens.size(); ++k) {
        if (IsOperation(tokens[k], u'-'))
            value = -value;
        else if (!IsOperation(tokens[k], u'+'))
            return false;
    }
    return true;
}

// The value of one line or cell's tokens. Operations that can have no operand after them,
// at the end, or none before them, a * or / at the start, are dropped.
bool EvaluateTokens(std::vector<Token> tokens, double& value) {
    while (!tokens.empty() && tokens.back().kind == TokenKind::Operation)
        tokens.pop_back();
    std::size_t first = 0;
    while (first < tokens.size() && (IsOperation(tokens[first], u'*') || IsOperation(tokens[first], u'/')))
        ++first;
    tokens.erase(tokens.begin(), tokens.begin() + first);
    if (NumberAlone(tokens, value))
        return true;

    Evaluation evaluation;
    TokenKind previous = TokenKind::Operation;
    for (const Token& token : tokens) {
        bool accepted = true;
        switch (token.kind) {
        case TokenKind::Number: accepted = evaluation.Operand(token.value); break;
        case TokenKind::Operation: accepted = evaluation.Operation(token.op); break;
        case TokenKind::Open: accepted = evaluation.Open(); break;
        case TokenKind::Close: accepted = evaluation.Close(); break;
        case TokenKind::Percent:
            accepted = (previous == TokenKind::Number || previous == TokenKind::Close) &&
                       evaluation.Percent();
            break;
        }
        if (!accepted)
            return false;
        previous = token.kind;
    }
    return evaluation.Result(value);
}

bool HasNumber(const std::vector<Token>& tokens) {
    return std::any_of(tokens.begin(), tokens.end(),
                       [](const Token& token) { return token.kind == TokenKind::Number; });
}

// The value of one cell: its number or expression. A worked sum with its result ("12+30=42",
// as a note holds it) is worth its result, when both sides read.
bool EvaluateCell(std::u16string_view cell, char16_t decimalSeparator, bool& hasNumber,
                  double& value) {
    const std::size_t equals = cell.find(u'=');
    if (equals != std::u16string_view::npos &&
        cell.find(u'=', equals + 1) == std::u16string_view::npos) {
        std::vector<Token> sum;
        std::vector<Token> result;
        double sumValue = 0.0;
        if (Tokenizer(cell.substr(0, equals), decimalSeparator).Read(sum) && HasNumber(sum) &&
            Tokenizer(cell.substr(equals + 1), decimalSeparator).Read(result) &&
            HasNumber(result) && EvaluateTokens(std::move(sum), sumValue)) {
            hasNumber = true;
            return EvaluateTokens(std::move(result), value);
        }
    }
    std::vector<Token> tokens;
    if (!Tokenizer(cell, decimalSeparator).Read(tokens))
        return false;
    hasNumber = HasNumber(tokens);
    return !hasNumber || EvaluateTokens(std::move(tokens), value);
}

} // namespace

bool EvaluateText(std::u16string_view text, char16_t decimalSeparator, double& value) {
    if (text.size() > MaxExpressionLength)
        return false;
    // Each line, and each tab-separated cell of a line, is read on its own; those holding a
    // number are added up.
    bool anyNumber = false;
    double sum = 0.0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && !IsLineBreak(text[end]) && text[end] != u'\t')
            ++end;
        bool hasNumber = false;
        double piece = 0.0;
        if (!EvaluateCell(text.substr(start, end - start), decimalSeparator, hasNumber, piece))
            return false;
        if (hasNumber) {
            sum = anyNumber ? sum + piece : piece;
            anyNumber = true;
            if (!std::isfinite(sum))
                return false;
        }
        start = end + 1;
    }
    if (!anyNumber)
        return false;
    value = sum;
    return true;
}

double ParseNumberToken(std::u16string_view run, char16_t decimalSeparator) {
    const std::string plain = PlainDecimal(run, decimalSeparator);
    double value = 0.0;
    // Text with no digit ("", "." or "-") fails the conversion and stays 0.
    std::from_chars(plain.data(), plain.data() + plain.size(), value);
    return value;
}
