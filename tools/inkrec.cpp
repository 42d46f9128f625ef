// inkrec: recognizes handwriting recorded as text (see ink/recognizer/stroke_text.h) read
// from standard input and prints the text of each handwritten line on its own line: one
// output line per input line, even where the recognizer sees several rows of writing in
// it (they are joined with spaces).
//
// With --alternates each output line goes on, after a tab, with each word's other readings:
// a tab before each word's, the readings of one word parted by '|'.
#include <algorithm>
#include <iostream>
#include <iterator>
#include <string>

#include "ink/recognizer/recognizer.h"
#include "ink/recognizer/stroke_text.h"

namespace {

std::string ToUtf8(const std::u16string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const bool alternates = argc > 1 && std::string(argv[1]) == "--alternates";
    const std::string input{std::istreambuf_iterator<char>(std::cin),
                            std::istreambuf_iterator<char>()};
    const StrokeTextResult parsed = ParseStrokeText(input);
    if (!parsed.error.empty()) {
        std::cerr << "inkrec: malformed input, " << parsed.error << "\n";
        return 2;
    }
    for (const HandwrittenLine& line : parsed.lines) {
        const InkRecognition read = RecognizeInkWords(line);
        std::u16string text = read.text;
        std::replace(text.begin(), text.end(), u'\n', u' ');
        std::cout << ToUtf8(text);
        if (alternates) {
            std::cout << "\t";
            for (const RecognizedWordReading& word : read.words) {
                std::u16string others;
                for (const std::u16string& other : word.alternates)
                    others += (others.empty() ? u"" : u"|") + other;
                std::cout << "\t" << ToUtf8(others);
            }
        }
        std::cout << "\n";
    }
    return 0;
}
