#include "calc/expression.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

// In the postfix text a space ends a number and this stands for unary minus.
constexpr char16_t UnaryMinus = u'n';

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsBinaryOperator(char16_t c) {
    return c == u'+' || c == u'-' || c == u'*' || c == u'/';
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

bool EndsNumber(const std::u16string& postfix) {
    return !postfix.empty() && postfix.back() != u' ';
}

// Line breaks become additions, so that a pasted column of numbers is summed; operations
// and spaces that can have no operand after them, or none before them, are dropped.
std::u16string Prepared(std::u16string_view input) {
    std::u16string text(input);
    for (char16_t& c : text) {
        if (c == u'\r')
            c = u' ';
        else if (c == u'\n')
            c = u'+';
    }
    while (!text.empty() && (IsBinaryOperator(text.back()) || text.back() == u' '))
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && (text[start] == u'+' || text[start] == u'/' ||
                                   text[start] == u'*' || text[start] == u' '))
        ++start;
    return text.substr(start);
}

// Converts to postfix by operator precedence; false on a closing parenthesis without its
// opening one.
bool ToPostfix(const std::u16string& text, char16_t decimalSeparator, std::u16string& postfix) {
    std::vector<char16_t> operators;
    for (char16_t c : text) {
        if (c == u')') {
            while (!operators.empty() && operators.back() != u'(') {
                postfix += operators.back();
                operators.pop_back();
            }
            if (operators.empty())
                return false;
            operators.pop_back();
        } else if (IsDigit(c) || c == decimalSeparator) {
            postfix += c;
        } else if (c == u'(') {
            operators.push_back(c);
            if (EndsNumber(postfix))
                postfix += u' ';
        } else if (c == u'-' && !EndsNumber(postfix)) {
            operators.push_back(UnaryMinus);
        } else if (IsBinaryOperator(c)) {
            if (EndsNumber(postfix))
                postfix += u' ';
            // Equal precedence associates to the left; a pending unary minus goes first.
            while (!operators.empty() && Precedence(operators.back()) >= Precedence(c)) {
                postfix += operators.back();
                operators.pop_back();
            }
            operators.push_back(c);
        }
    }
    while (!operators.empty()) {
        postfix += operators.back();
        operators.pop_back();
    }
    return true;
}

bool Apply(char16_t op, double a, double b, double& result) {
    switch (op) {
    case u'+': result = a + b; break;
    case u'-': result = a - b; break;
    case u'*': result = a * b; break;
    default: result = a / b; break;
    }
    return std::isfinite(result);
}

bool EvaluatePostfix(std::u16string_view postfix, char16_t decimalSeparator, double& value) {
    std::vector<double> values;
    std::size_t i = 0;
    while (i < postfix.size()) {
        const char16_t c = postfix[i];
        if (c == u' ') {
            ++i;
        } else if (c == UnaryMinus) {
            if (values.empty())
                return false;
            values.back() = -values.back();
            ++i;
        } else if (IsBinaryOperator(c)) {
            if (values.size() < 2)
                return false;
            const double b = values.back();
            values.pop_back();
            double result;
            if (!Apply(c, values.back(), b, result))
                return false;
            values.back() = result;
            ++i;
        } else {
            std::size_t end = i;
            while (end < postfix.size() &&
                   (IsDigit(postfix[end]) || postfix[end] == decimalSeparator))
                ++end;
            if (end == i || end - i > MaxNumberLength)
                return false;
            values.push_back(ParseNumberToken(postfix.substr(i, end - i), decimalSeparator));
            i = end;
        }
    }
    if (values.empty())
        return false;
    // Values below the top are dropped: "2(3)" is 3.
    value = values.back();
    return true;
}

} // namespace

bool EvaluateText(std::u16string_view text, char16_t decimalSeparator, double& value) {
    if (text.size() > MaxExpressionLength)
        return false;
    const std::u16string prepared = Prepared(text);
    if (prepared.empty())
        return false;
    std::u16string postfix;
    if (!ToPostfix(prepared, decimalSeparator, postfix))
        return false;
    // A parenthesis left in the output was opened and never closed.
    if (postfix.empty() || postfix.find_first_of(u"()") != std::u16string::npos)
        return false;
    return EvaluatePostfix(postfix, decimalSeparator, value);
}

double ParseNumberToken(std::u16string_view run, char16_t decimalSeparator) {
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
    double value = 0.0;
    // Text with no digit ("", "." or "-") fails the conversion and stays 0.
    std::from_chars(plain.data(), plain.data() + plain.size(), value);
    return value;
}
