// Reads handwriting recorded as text (ink/recognizer/stroke_text.h) from standard input
// and prints one line of text per handwritten line, with the built-in network or, given
// --site-split, the network trained without the held-out sites. Built from the sources
// of whichever revision is measured (measure.py); only ASCII is printed, anything else
// as '?'.
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

#include "ink/recognizer/network_classifier.h"
#include "ink/recognizer/recognizer.h"
#include "ink/recognizer/stroke_text.h"

namespace recognizer {
extern const CharacterNetwork SiteSplitNetwork;
}

int main(int argc, char** argv) {
    using recognizer::NetworkClassifier;
    const bool siteSplit = argc > 1 && std::strcmp(argv[1], "--site-split") == 0;
    static const NetworkClassifier siteSplitClassifier(recognizer::SiteSplitNetwork);
    const NetworkClassifier& classifier =
        siteSplit ? siteSplitClassifier : NetworkClassifier::BuiltIn();
    const std::string input{std::istreambuf_iterator<char>(std::cin),
                            std::istreambuf_iterator<char>()};
    const StrokeTextResult parsed = ParseStrokeText(input);
    if (!parsed.error.empty()) {
        std::cerr << "read_lines: malformed input, " << parsed.error << "\n";
        return 2;
    }
    for (const HandwrittenLine& line : parsed.lines) {
        std::string text;
        for (char16_t c : RecognizeInk(line, classifier))
            text += c == u'\n' ? ' ' : c < 128 ? static_cast<char>(c) : '?';
        std::cout << text << "\n";
    }
    return 0;
}
