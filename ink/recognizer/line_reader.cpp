#include "ink/recognizer/line_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string_view>

#include "ink/recognizer/char_zones.h"
#include "ink/recognizer/expression_rules.h"
#include "ink/recognizer/ranking.h"
#include "ink/recognizer/slant.h"
#include "ink/recognizer/straight_strokes.h"

namespace recognizer {
namespace {

// Weight of a misplaced top or bottom (in line heights) against shape distance.
constexpr float ZoneWeight = 0.35f;
// Misplacement tolerated for free: handwriting is not ruled.
constexpr float ZoneSlack = 0.12f;
// Added per character so that the segmentation does not favour splitting a
// character into parts that each look like something.
constexpr float CharacterCost = 0.05f;
// Ink smaller than this (in line heights) is a dot, comma or short dash.
constexpr float TinyMark = 0.16f;
// Ink up to this size whose top stays below LowMarkTop and whose bottom reaches below
// BelowBaseline is a comma.
constexpr float LowMark = 0.35f;
constexpr float LowMarkTop = 0.3f;
constexpr float BelowBaseline = -0.08f;
// Charged per character of a word read as letters: with more than twice as many
// letters as digits and operators to choose from, some letter fits any scribble a
// little better by chance.
constexpr float LetterBias = 0.01f;
// Charged per piece joined to another when readings that join pieces differently are
// compared.
constexpr float MergeCost = 0.2f;
// Charged per capital when sizing a line: most letters written are small, and a line
// of small letters alone (nun) is otherwise as likely read as capitals a size smaller.
constexpr float CapitalPrior = 0.02f;
// How much worse than as letters the pieces of a line may look as digits and operators,
// all told, for the line to be read as a sum: on a calculator's pad a 2 that looks like
// a Z is a 2 unless the Z is very much likelier (half a unit of distance is a factor of
// about 150), but a line of several such pieces is a word.
constexpr float SumMargin = 0.5f;
// How many of the closest characters a ranking among all of them keeps: the others are
// far too unlikely to win by their place on the line.
constexpr std::size_t OpenRanking = 12;
// Charged per small mark that a character takes in: a full stop or comma written close
// to a digit barely changes how the digit looks, so without it the mark would vanish.
constexpr float AbsorbCost = 0.2f;
// Charged per piece joined to another when choosing how pieces form characters; more
// in a line that is surely a sum, whose digits and operators are mostly a piece each,
// written close together (an x against a 9).
constexpr float JoinCost = 0.05f;
constexpr float SumJoinCost = 0.075f;
// How many touching pieces may form one character.
constexpr std::size_t MaxPiecesPerCharacter = 3;
// Between the numbers and operators of a sum people leave about half a digit's height,
// at times a whole one: only a wider gap there parts words.
constexpr float SumWordGap = 1.5f;
// Charged per line height of space between pieces joined into one character, on top of
// the join cost: pieces of one character touch or nearly do, while characters set close
// (the 2s of 222) keep a little apart, and a few such together can look like some wide
// letter better than each looks like itself.
constexpr float GapCost = 1.0f;

struct LineMetrics {
    float baseline; // y of the baseline
    float height;   // height of a capital or digit
};

std::vector<Polyline> InkOf(const std::vector<Polyline>& strokes, const StrokeIndexes& indexes) {
    std::vector<Polyline> ink;
    for (std::size_t i : indexes)
        ink.push_back(strokes[i]);
    return ink;
}

float Median(std::vector<float> values) {
    std::nth_element(values.begin(),
                     values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

float Misplacement(float observed, float expected) {
    return std::max(0.0f, std::abs(observed - expected) - ZoneSlack);
}

// Pieces whose heights mostly overlap, unlike a dot or bar above or below another.
bool SideBySide(const Box& a, const Box& b) {
    const float overlap = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return overlap > 0.5f * std::min(a.Height(), b.Height());
}

bool IsTiny(const Box& box, const LineMetrics& line) {
    return std::max(box.Width(), box.Height()) < TinyMark * line.height;
}

// A comma hangs below the baseline or at least trails a tail down to it; a full stop
// is a dot, or a tick too short to be a tail.
bool HasTail(const Box& box, const LineMetrics& line) {
    return box.Height() > 1.5f * box.Width() && box.Height() > 0.15f * line.height;
}

Ranking ScoreTinyMark(const Box& box, const LineMetrics& line) {
    const float bottom = (line.baseline - box.bottom) / line.height;
    const float middle = (line.baseline - box.CenterY()) / line.height;
    const bool flat = box.Width() > 2 * box.Height();
    const bool raised = middle > 0.25f;
    const bool comma = (bottom < BelowBaseline || HasTail(box, line)) && !raised;
    Ranking ranking = {
        {u'-', flat && raised ? 0.02f : 0.3f},
        {u',', comma ? 0.02f : 0.2f},
        {u'.', !raised && !comma ? 0.03f : 0.25f},
    };
    std::stable_sort(ranking.begin(), ranking.end(),
              [](const Scored& a, const Scored& b) { return a.cost < b.cost; });
    return ranking;
}

Ranking Score(const std::vector<ShapeMatch>& shapes, const Box& box, const LineMetrics& line) {
    const float top = (line.baseline - box.top) / line.height;
    const float bottom = (line.baseline - box.bottom) / line.height;
    // Small ink that stays low, below where any letter or digit reaches up to, and
    // hangs below the baseline or trails a tail is a comma, whatever its shape.
    const float size = std::max(box.Width(), box.Height());
    const bool hanging = size < LowMark * line.height && top < LowMarkTop &&
                         (bottom < BelowBaseline || HasTail(box, line));
    if (size < TinyMark * line.height || hanging)
        return ScoreTinyMark(box, line);
    Ranking ranking;
    for (const ShapeMatch& match : shapes) {
        const auto zone = ZoneOf(match.character);
        if (!zone)
            continue;
        const float misplaced = Misplacement(top, zone->top) + Misplacement(bottom, zone->bottom);
        ranking.push_back({match.character, match.distance + ZoneWeight * misplaced});
    }
    std::stable_sort(ranking.begin(), ranking.end(),
              [](const Scored& a, const Scored& b) { return a.cost < b.cost; });
    return ranking;
}

// How well a line with these metrics explains the pieces: the sum of each piece's best
// score by shape and placement. Marks too small to show the line's size are left out.
float MetricsCost(const std::vector<Box>& boxes, const std::vector<std::vector<ShapeMatch>>& shapes,
                  const LineMetrics& line, std::u16string_view among) {
    float sum = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (std::max(boxes[i].Width(), boxes[i].Height()) < TinyMark * line.height)
            continue;
        for (const Scored& s : Score(shapes[i], boxes[i], line)) {
            if (among.find(s.character) != std::u16string_view::npos) {
                sum += s.cost + (s.character >= u'A' && s.character <= u'Z' ? CapitalPrior : 0);
                break;
            }
        }
    }
    return sum;
}

// The baseline and height that best explain the pieces: every piece, read as one of
// its closest shapes, proposes a line, and the line under which all pieces together
// match best wins. A line of small letters alone (an m read as an M would make it
// look a third smaller) is then read at its true size.
LineMetrics EstimateMetrics(const std::vector<Box>& boxes,
                            const std::vector<std::vector<ShapeMatch>>& shapes, float roughHeight,
                            std::u16string_view among) {
    // Shapes proposing a line: the closest few of each piece.
    constexpr std::size_t Proposals = 3;
    float bottom = boxes.front().bottom;
    for (const Box& box : boxes)
        bottom = std::max(bottom, box.bottom);
    LineMetrics best{bottom, roughHeight};
    float bestCost = MetricsCost(boxes, shapes, best, among);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (std::max(boxes[i].Width(), boxes[i].Height()) < TinyMark * roughHeight)
            continue;
        for (std::size_t k = 0; k < std::min(Proposals, shapes[i].size()); ++k) {
            const auto zone = ZoneOf(shapes[i][k].character);
            if (!zone || zone->top - zone->bottom < 0.5f ||
                among.find(shapes[i][k].character) == std::u16string_view::npos)
                continue;
            const float height = boxes[i].Height() / (zone->top - zone->bottom);
            const LineMetrics proposal{boxes[i].bottom + zone->bottom * height, height};
            const float cost = MetricsCost(boxes, shapes, proposal, among);
            if (cost < bestCost) {
                bestCost = cost;
                best = proposal;
            }
        }
    }
    return best;
}

// A lone straight stroke or arc is a 1, /, ( or ) by its geometry rather than its shape.
void ReadStraightByGeometry(std::vector<ShapeMatch>& ranking, const std::vector<Polyline>& ink,
                            std::u16string_view among) {
    if (ranking.empty() ||
        std::u16string_view(u"1/()").find(ranking.front().character) == std::u16string_view::npos)
        return;
    const std::optional<char16_t> read = ReadStraightStroke(ink);
    if (!read || *read == ranking.front().character ||
        (!among.empty() && among.find(*read) == std::u16string_view::npos))
        return;
    const float best = ranking.front().distance;
    std::erase_if(ranking, [&](const ShapeMatch& m) { return m.character == *read; });
    ranking.insert(ranking.begin(), {*read, best});
}

// Shape rankings of the line's groups of strokes. The classifier ranks a group once
// among all characters; a ranking among some of them is that ranking filtered, with the
// rules above applied. The line is read once as a sum and once as words, and the same
// groups come up both times.
class ShapeRanker {
public:
    ShapeRanker(const ShapeClassifier& shapes, const std::vector<Polyline>& strokes)
        : classifier(shapes), lineStrokes(strokes) {}

    const std::vector<ShapeMatch>& Rank(const StrokeIndexes& ink, std::u16string_view among) const {
        auto [entry, added] = cache.try_emplace({ink, std::u16string(among)});
        if (added) {
            const std::vector<Polyline> strokes = InkOf(lineStrokes, ink);
            auto [all, classified] = fullRankings.try_emplace(ink);
            if (classified)
                all->second = classifier.Rank(strokes, {});
            std::vector<ShapeMatch>& ranking = entry->second;
            for (const ShapeMatch& match : all->second)
                if (among.empty() || among.find(match.character) != std::u16string_view::npos)
                    ranking.push_back(match);
            if (among.empty() && ranking.size() > OpenRanking)
                ranking.resize(OpenRanking);
            ReadStraightByGeometry(ranking, strokes, among);
        }
        return entry->second;
    }

private:
    const ShapeClassifier& classifier;
    const std::vector<Polyline>& lineStrokes;
    mutable std::map<StrokeIndexes, std::vector<ShapeMatch>> fullRankings;
    mutable std::map<std::pair<StrokeIndexes, std::u16string>, std::vector<ShapeMatch>> cache;
};

struct Character {
    std::size_t pieces = 1;
    StrokeIndexes ink;
    Box box;
    Ranking ranking;
};

// Chooses how touching pieces form characters: the reading whose characters together
// match best.
std::vector<Character> Segment(const std::vector<Piece>& pieces,
                               const std::vector<std::vector<ShapeMatch>>& pieceShapes,
                               const LineMetrics& line, const ShapeRanker& ranker,
                               float joinCost) {
    const std::size_t n = pieces.size();
    const float touching = 0.1f * line.height;
    std::vector<float> best(n + 1, std::numeric_limits<float>::infinity());
    std::vector<std::size_t> from(n + 1, 0);
    std::vector<Character> chosen(n + 1);
    best[0] = 0;
    for (std::size_t end = 1; end <= n; ++end) {
        Box box = pieces[end - 1].box;
        StrokeIndexes ink = pieces[end - 1].strokes;
        // Marks too small to show a shape that this character takes in.
        int tiny = 0;
        float gaps = 0;
        for (std::size_t count = 1; count <= MaxPiecesPerCharacter && count <= end; ++count) {
            const std::size_t start = end - count;
            if (count > 1) {
                const Piece& added = pieces[start];
                const float gap = box.left - added.box.right;
                if (gap > touching)
                    break;
                if (SideBySide(box, added.box))
                    gaps += std::max(0.0f, gap);
                tiny += IsTiny(added.box, line) + (count == 2 && IsTiny(pieces[end - 1].box, line));
                box = box.United(added.box);
                ink.insert(ink.end(), added.strokes.begin(), added.strokes.end());
            }
            Ranking ranking =
                Score(count == 1 ? pieceShapes[start] : ranker.Rank(ink, {}), box, line);
            if (ranking.empty())
                continue;
            const float cost = best[start] + ranking.front().cost + CharacterCost +
                               AbsorbCost * static_cast<float>(tiny) +
                               joinCost * static_cast<float>(count - 1) +
                               GapCost * gaps / line.height;
            if (cost < best[end]) {
                best[end] = cost;
                from[end] = start;
                chosen[end] = {count, ink, box, std::move(ranking)};
            }
        }
    }
    std::vector<Character> characters;
    for (std::size_t end = n; end > 0; end = from[end])
        characters.push_back(chosen[end]);
    std::reverse(characters.begin(), characters.end());
    return characters;
}

// What a word may hold when read as a number or expression, or as a word of letters.
constexpr std::u16string_view NumericCharacters = u"0123456789+-*/=%.,x()";
constexpr std::u16string_view LetterCharacters =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-.,()";
constexpr std::u16string_view Letters = LetterCharacters.substr(0, 52);

// After a word's first letter, capitals are rare: where a capital's lower-case form
// (or an l for an I) matches almost as well, as with k and K, the lower-case one wins.
const Scored& PreferLowerCase(const Ranking& ranking, const Scored& pick) {
    if (pick.character < u'A' || pick.character > u'Z')
        return pick;
    const char16_t lower =
        pick.character == u'I' ? u'l' : static_cast<char16_t>(pick.character - u'A' + u'a');
    const float bound = pick.cost * 1.3f + 0.02f;
    for (const Scored& s : ranking)
        if (s.character == lower && s.cost <= bound)
            return s;
    return pick;
}

// Within a word of letters, brackets stand only at its edges, a full stop or comma only
// at its end and a hyphen only between letters; a stroke in the middle of a word is a
// letter, and a bar standing at a letter's edge belongs to a character (the top of a 5).
bool FitsWord(char16_t c, std::size_t index, std::size_t length) {
    switch (c) {
    case u'(': return index == 0 && length > 1;
    case u')':
    case u'.':
    case u',': return index + 1 == length && length > 1;
    case u'-': return length == 1 || (index > 0 && index + 1 < length);
    default: return true;
    }
}

const Scored& FitWord(const Ranking& ranking, std::size_t index, std::size_t length) {
    const auto fits = std::find_if(ranking.begin(), ranking.end(), [&](const Scored& s) {
        return FitsWord(s.character, index, length);
    });
    return fits == ranking.end() ? ranking.front() : *fits;
}

struct Reading {
    float cost = 0;
    std::u16string text;
    std::vector<Ranking> rankings; // each character's candidates
    std::vector<float> picked;     // the cost of each character as read
};

// Candidates a character may be read as besides its reading, when offering alternates.
constexpr std::size_t AlternateCandidates = 4;
// Longest word for which two characters at once are read otherwise.
constexpr std::size_t PairedAlternatesUpTo = 12;

// Other ways to read a word, likeliest first: each reading (the chosen one first) as it
// stands, with one of its characters read as one of its next candidates, and with two
// read as their next best.
std::vector<std::u16string> Alternates(const std::vector<Reading>& readings) {
    struct Candidate {
        float cost;
        std::u16string text;
    };
    std::vector<Candidate> candidates;
    for (const Reading& r : readings) {
        candidates.push_back({r.cost, r.text});
        // The next best of each character, for the pairs.
        std::vector<std::optional<Scored>> next(r.text.size());
        for (std::size_t i = 0; i < r.text.size(); ++i) {
            std::size_t taken = 0;
            for (const Scored& s : r.rankings[i]) {
                if (s.character == r.text[i])
                    continue;
                if (taken++ == AlternateCandidates)
                    break;
                const float delta = s.cost - r.picked[i];
                if (!next[i] || delta < next[i]->cost)
                    next[i] = Scored{s.character, delta};
                std::u16string text = r.text;
                text[i] = s.character;
                candidates.push_back({r.cost + delta, std::move(text)});
            }
        }
        if (r.text.size() > PairedAlternatesUpTo)
            continue;
        for (std::size_t i = 0; i < next.size(); ++i) {
            for (std::size_t j = i + 1; j < next.size(); ++j) {
                if (!next[i] || !next[j])
                    continue;
                std::u16string text = r.text;
                text[i] = next[i]->character;
                text[j] = next[j]->character;
                candidates.push_back({r.cost + next[i]->cost + next[j]->cost, std::move(text)});
            }
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
    std::vector<std::u16string> alternates;
    for (const Candidate& c : candidates) {
        if (alternates.size() == MaxAlternates)
            break;
        if (c.text != readings.front().text &&
            std::find(alternates.begin(), alternates.end(), c.text) == alternates.end())
            alternates.push_back(c.text);
    }
    return alternates;
}

class WordReader {
public:
    WordReader(const LineMetrics& line, const ShapeRanker& shapes, bool digitsOnly)
        : metrics(line), ranker(shapes), numbersOnly(digitsOnly) {}

    // Digits and letters of the same shape (0 and O, 1 and l, 5 and S) are told apart
    // by the rest of the word: the word is read as a number or as letters, whichever
    // reading matches better overall.
    // The readings that were weighed, the chosen one first.
    std::vector<Reading> Read(const std::vector<Character>& word) const {
        Reading number = ReadAs(word, NumericCharacters);
        if (numbersOnly)
            return {std::move(number)};
        Reading letters = ReadAs(word, LetterCharacters);
        letters.cost += LetterBias * static_cast<float>(word.size());
        if (number.cost <= letters.cost)
            return {std::move(number), std::move(letters)};
        return {std::move(letters), std::move(number)};
    }

private:
    Reading ReadAs(const std::vector<Character>& word, std::u16string_view among) const {
        const bool asLetters = among == LetterCharacters;
        Reading reading;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const Character& c = word[i];
            // The shapes of the other kind can crowd out the closest of this kind, so
            // a character whose best match is of the other kind is matched again
            // among this kind only. The rest of the ranking keeps to this kind too: a
            // letter that does not fit where it stands gives way to another letter, not
            // to a digit.
            Ranking ranking = c.ranking;
            if (among.find(c.ranking.front().character) == std::u16string_view::npos) {
                Ranking own = Score(ranker.Rank(c.ink, among), c.box, metrics);
                if (!own.empty())
                    ranking = std::move(own);
            } else {
                std::erase_if(ranking, [&](const Scored& s) {
                    return among.find(s.character) == std::u16string_view::npos;
                });
            }
            const Scored* pick = &ranking.front();
            if (asLetters)
                pick = &FitWord(ranking, i, word.size());
            if (asLetters && i > 0)
                pick = &PreferLowerCase(ranking, *pick);
            else if (!asLetters)
                pick = &FitExpression(ranking, reading.text, i + 1 == word.size());
            reading.cost += pick->cost;
            reading.text.push_back(pick->character);
            reading.picked.push_back(pick->cost);
            reading.rankings.push_back(std::move(ranking));
        }
        // A ) with no ( before it: the ( was most likely read as a 1.
        if (!asLetters)
            reading.cost += OpenBrackets(reading.rankings, reading.text);
        return reading;
    }

    const LineMetrics& metrics;
    const ShapeRanker& ranker;
    const bool numbersOnly;
};

// Whether the pieces of the line, but for marks too small to show their shape, look
// like digits and operators: none is a dotted stem, and the letters some of them look
// more like are not much likelier, all told.
bool LooksLikeASum(const std::vector<Piece>& pieces, const ShapeRanker& ranker, float lineHeight) {
    auto closest = [&](const Piece& piece, std::u16string_view among) {
        const std::vector<ShapeMatch>& ranking = ranker.Rank(piece.strokes, among);
        return ranking.empty() ? std::numeric_limits<float>::infinity()
                               : ranking.front().distance;
    };
    float excess = 0;
    for (const Piece& piece : pieces) {
        if (std::max(piece.box.Width(), piece.box.Height()) < TinyMark * lineHeight)
            continue;
        if (piece.dotted)
            return false;
        excess += std::max(0.0f, closest(piece, NumericCharacters) - closest(piece, Letters));
        if (excess > SumMargin)
            return false;
    }
    return true;
}

// A line read one way, with how well it fits.
struct ScoredLine {
    float cost = 0;
    std::u16string text;
    std::vector<WordReading> words;
};

} // namespace

LineReading ReadLineWords(const std::vector<Polyline>& strokes, const StrokeIndexes& line,
                          const ShapeClassifier& classifier) {
    if (line.empty())
        return {};
    const float roughHeight = EstimateLineHeight(strokes, line);
    const std::vector<Piece> pieces = GroupPieces(strokes, line, roughHeight);
    // Shapes are matched upright; sizes, places and gaps are taken as written. Only this
    // line's strokes are set upright, at their own indexes.
    std::vector<Polyline> upright(strokes.size());
    {
        const std::vector<Polyline> ink = InkOf(strokes, line);
        float top = ink.front().front().y;
        for (const Polyline& stroke : ink)
            top = std::min(top, BoxOf(stroke).top);
        // Half the estimated slant is taken out: on a short line the estimate is rough,
        // and the slant of a / or the stem of a 7 pulls it; a full correction would set
        // a / upright.
        const float slant = 0.5f * EstimateSlant(ink);
        for (std::size_t i : line)
            upright[i] = Upright(strokes[i], slant, top);
    }
    const ShapeRanker ranker(classifier, upright);
    std::vector<Box> boxes;
    std::vector<std::vector<ShapeMatch>> shapes;
    for (const Piece& piece : pieces) {
        boxes.push_back(piece.box);
        // A dot over a stem barely changes the stem's shape, so shape alone would read
        // most i's as l or 1; the dot itself says i or j.
        shapes.push_back(ranker.Rank(piece.strokes, piece.dotted ? u"ij" : u""));
    }
    // Digits all stand on the baseline at full height, while letters reach up and down:
    // the line's size is judged once as if it held a sum and once as if it held words,
    // and it is read both ways; the reading that fits better wins. A line whose every
    // piece looks more like a digit or operator than like a letter is a sum, and each
    // of its words a number: a lone 0 is no O, a trailing = no z.
    // `sumGaps`: only a gap as wide as between the words of a sum parts words.
    auto readAs = [&](std::u16string_view kind, bool numbersOnly, bool sumGaps) {
        const LineMetrics metrics = EstimateMetrics(boxes, shapes, roughHeight, kind);
        const std::vector<Character> characters =
            Segment(pieces, shapes, metrics, ranker, numbersOnly ? SumJoinCost : JoinCost);
        std::vector<float> gaps;
        for (std::size_t i = 1; i < characters.size(); ++i)
            gaps.push_back(characters[i].box.left - characters[i - 1].box.right);
        float wordGap = (sumGaps ? SumWordGap : 0.5f) * metrics.height;
        if (gaps.size() >= 3)
            wordGap = std::max(wordGap, 2.0f * Median(gaps));

        const WordReader reader(metrics, ranker, numbersOnly);
        ScoredLine line;
        std::vector<Character> word;
        auto readWord = [&] {
            const std::vector<Reading> readings = reader.Read(word);
            const Reading& read = readings.front();
            line.cost += read.cost + CharacterCost * static_cast<float>(word.size());
            WordReading& reading = line.words.emplace_back();
            for (const Character& c : word) {
                line.cost += MergeCost * static_cast<float>(c.pieces - 1);
                reading.strokes.insert(reading.strokes.end(), c.ink.begin(), c.ink.end());
            }
            std::sort(reading.strokes.begin(), reading.strokes.end());
            if (read.text.size() == word.size())
                for (const Character& c : word)
                    reading.characters.push_back(c.ink);
            reading.start = line.text.size();
            reading.length = read.text.size();
            reading.alternates = Alternates(readings);
            line.text += read.text;
            word.clear();
        };
        for (std::size_t i = 0; i < characters.size(); ++i) {
            if (i > 0 && gaps[i - 1] > wordGap) {
                readWord();
                line.text += u' ';
            }
            word.push_back(characters[i]);
        }
        readWord();
        return line;
    };
    auto result = [](ScoredLine&& line) { return LineReading{line.text, std::move(line.words)}; };
    if (LooksLikeASum(pieces, ranker, roughHeight))
        return result(readAs(NumericCharacters, true, true));
    // The two readings are weighed word for word, each line parted into words alike; a
    // line that then reads as a sum with no letter in it is a sum, spaced as one.
    ScoredLine sum = readAs(NumericCharacters, false, false);
    ScoredLine words = readAs(LetterCharacters, false, false);
    if (words.cost < sum.cost)
        return result(std::move(words));
    const bool lettered = std::any_of(sum.text.begin(), sum.text.end(), [](char16_t c) {
        return Letters.find(c) != std::u16string_view::npos;
    });
    return result(lettered ? std::move(sum) : readAs(NumericCharacters, false, true));
}

std::u16string ReadLine(const std::vector<Polyline>& strokes, const StrokeIndexes& line,
                        const ShapeClassifier& classifier) {
    return ReadLineWords(strokes, line, classifier).text;
}

} // namespace recognizer
