// calckeys: replays calculator key sequences without a window.
//
//   calckeys [--dec C] [--thou C] [--char-width N] < sequences
//
// Each input line is one key sequence from the start-up state, tokens separated by blanks:
// C, 0..9, "," (the decimal key), +, -, x, /, =, %, BS, MC, MR, M+, +- and PASTE:<text>,
// where <text> is pasted as the clipboard would give it, with the escapes \s (space), \n,
// \r, \t, \\, \xHH and \uXXXX. Each line prints the display after every token, separated by
// tabs, in UTF-8. Defaults: decimal separator ",", thousands separator space, 7 pixels a
// character against the 107-pixel display.
#include "calc/calc_engine.h"
#include "calc/clipboard_transfer.h"
#include "calc/key_tokens.h"

#include <charconv>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// Exit code for a bad command line and for an input line that cannot be replayed; success is 0.
constexpr int UsageError = 2;

struct Options {
    char16_t decimalSeparator = u',';
    char16_t thousandsSeparator = u' ';
    int charWidth = 7;
};

// Decodes UTF-8 into UTF-16; none for malformed input.
std::optional<std::u16string> Utf16FromUtf8(std::string_view text) {
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Reads the sequence length from the lead byte: 0xxxxxxx has 0 continuation bytes,
        // 110xxxxx has 1, 1110xxxx has 2 and 11110xxx has 3; a stray continuation byte or 0xF8 and
        // above gives -1.
        const int extra = lead < 0x80             ? 0
                          : (lead & 0xE0) == 0xC0 ? 1
                          : (lead & 0xF0) == 0xE0 ? 2
                          : (lead & 0xF8) == 0xF0 ? 3
                                                  : -1;
        // text.size() - i counts the lead byte too, so the sequence needs more than extra bytes
        // left. For example, lead 0xE2 with only one byte after it gives 2 <= 2, and the text is
        // rejected as truncated.
        if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra))
            return std::nullopt;
        // 0x3F >> extra keeps just the lead's payload bits: 0x1F for two-byte sequences, 0x0F for
        // three and 0x07 for four.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            cp = (cp << 6) | (next & 0x3F);
        }
        i += extra + 1;
        // Rejects values past the Unicode range and encoded surrogate halves, which UTF-8 may not
        // carry.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return std::nullopt;
        // Splits a supplementary code point into a surrogate pair. For example, U+1F600 minus
        // 0x10000 is 0xF600, giving 0xD800 + 0x3D = 0xD83D and then 0xDC00 + 0x200 = 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

// Encodes UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A high surrogate joins the following low one into a single code point. Any other
        // surrogate unit, lone or out of order, is replaced by U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        // The code point's range picks 1, 2, 3 or 4 output bytes: below 0x80, 0x800, 0x10000, or
        // above.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Requires the whole view to be hexadecimal digits, so an empty view, a sign, a "0x" prefix, any
// other character, or overflow of unsigned all give none.
std::optional<unsigned> HexValue(std::string_view digits) {
    unsigned value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc{} || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// The clipboard text of a PASTE token; an error message when an escape is malformed.
std::optional<std::u16string> Unescaped(std::string_view text, std::string& error) {
    std::u16string out;
    std::size_t plainStart = 0;
    // Decodes the raw bytes since the last escape, from plainStart up to end, and appends them.
    // Plain runs are decoded separately, which is sound because a backslash byte never occurs
    // inside a multibyte UTF-8 sequence.
    auto flushPlain = [&](std::size_t end) {
        const auto plain = Utf16FromUtf8(text.substr(plainStart, end - plainStart));
        if (!plain)
            error = "text is not UTF-8";
        else
            out += *plain;
        return plain.has_value();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '\\') {
            ++i;
            continue;
        }
        if (!flushPlain(i))
            return std::nullopt;
        // A backslash must have at least one character after it to name the escape.
        if (i + 1 >= text.size()) {
            error = "text ends in a lone backslash";
            return std::nullopt;
        }
        const char kind = text[i + 1];
        std::size_t length = 2;
        switch (kind) {
        case 's': out += u' '; break;
        case 'n': out += u'\n'; break;
        case 'r': out += u'\r'; break;
        case 't': out += u'\t'; break;
        case '\\': out += u'\\'; break;
        case 'x':
        case 'u': {
            const std::size_t digits = kind == 'x' ? 2 : 4;
            // substr stops at the end of the text, so a short tail can still parse as a number;
            // the length check is what rejects "\x4" at the end.
            const auto value = HexValue(text.substr(i + 2, digits));
            if (i + 2 + digits > text.size() || !value) {
                error = std::string("escape \\") + kind + " needs " + std::to_string(digits) +
                        " hexadecimal digits";
                return std::nullopt;
            }
            out += static_cast<char16_t>(*value);
            length += digits;
            break;
        }
        default: error = std::string("unknown escape \\") + kind; return std::nullopt;
        }
        i += length;
        // The next plain run begins right after the escape's last character.
        plainStart = i;
    }
    // Flushes the text after the last escape. Text with no escapes is decoded here in one piece,
    // and an empty paste gives empty text.
    if (!flushPlain(text.size()))
        return std::nullopt;
    return out;
}

// A single UTF-16 unit given on the command line.
std::optional<char16_t> SeparatorArgument(std::string_view argument) {
    // Characters outside the Basic Multilingual Plane decode to two units and are refused, as are
    // malformed UTF-8 and an empty argument.
    const auto text = Utf16FromUtf8(argument);
    if (!text || text->size() != 1)
        return std::nullopt;
    return (*text)[0];
}

int Usage(const std::string& problem) {
    std::cerr << "calckeys: " << problem << "\n"
              << "usage: calckeys [--dec C] [--thou C] [--char-width N] < key-sequences\n";
    return UsageError;
}

// Replays one line; returns an error message for a token that names no key.
std::optional<std::string> ReplayLine(const Options& options, const std::string& line,
                                      std::string& output) {
    // A fresh engine for each line makes every sequence start from the start-up state, so lines do
    // not affect each other.
    CalcEngine engine;
    engine.decimalSeparator = options.decimalSeparator;
    engine.thousandsSeparator = options.thousandsSeparator;
    engine.textWidth = FixedPitchWidth(options.charWidth);

    constexpr std::string_view PastePrefix = "PASTE:";
    std::istringstream tokens(line);
    std::string token;
    bool first = true;
    // Tokens split on whitespace, so a paste cannot hold a raw blank (hence \s). A blank line
    // prints an empty line.
    while (tokens >> token) {
        if (token.starts_with(PastePrefix)) {
            std::string problem;
            const auto text =
                Unescaped(std::string_view(token).substr(PastePrefix.size()), problem);
            if (!text)
                return "bad paste token '" + token + "': " + problem;
            PasteText(engine, *text);
        } else if (const int code = KeyFromToken(token); code != 0) {
            PressKey(engine, code);
        } else {
            return "unknown token '" + token + "'";
        }
        // Tab-separates the displays, giving one field per token in input order.
        if (!first)
            output += '\t';
        output += Utf8FromUtf16(engine.displayText);
        first = false;
    }
    // None means every token replayed. On an error, the partial output is dropped by main.
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    // Every option takes a value, so arguments are read in name/value pairs, and a name in last
    // place is a usage error.
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (i + 1 >= argc)
            return Usage("missing value after " + std::string(name));
        const std::string_view value = argv[++i];
        if (name == "--dec" || name == "--thou") {
            const auto separator = SeparatorArgument(value);
            if (!separator)
                return Usage(std::string(name) + " takes one character");
            (name == "--dec" ? options.decimalSeparator : options.thousandsSeparator) = *separator;
        } else if (name == "--char-width") {
            int width = 0;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), width);
            // The whole value must be digits forming a positive int, so "7px", "0" or "-3" are
            // refused.
            if (error != std::errc{} || end != value.data() + value.size() || width <= 0)
                return Usage("--char-width takes a positive whole number of pixels");
            options.charWidth = width;
        } else {
            return Usage("unknown option " + std::string(name));
        }
    }

    std::string line;
    // Numbers the lines from 1 for error messages.
    for (int lineNumber = 1; std::getline(std::cin, line); ++lineNumber) {
        std::string output;
        if (const auto problem = ReplayLine(options, line, output)) {
            // Flushes the earlier lines first, so they appear before the message when both streams
            // share a terminal. Replay stops at the first bad line.
            std::cout.flush();
            std::cerr << "calckeys: line " << lineNumber << ": " << *problem << "\n";
            return UsageError;
        }
        // A line's displays are printed only once the whole line has replayed.
        std::cout << output << '\n';
    }
    return 0;
}
