/*
 * Keeps a bounded store of the writer's character forms as signed bytes and scores new ink against
 * them. Add normalises and quantises a form, and Keep decides which slot it takes. Lifts compares
 * a piece's form with every kept one by cosine distance and turns closeness into a bonus per
 * character. Save and Load move the store to and from a checked byte layout tied to one network
 * hash, and nextAge orders the forms so the oldest can be replaced.
 */
#include "ink/recognizer/writer_forms.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace recognizer {
namespace {

// A piece whose form is as close as a kept form of a character gets this much added to
// the character's log-probability, fading to nothing at a cosine distance of LiftReach.
constexpr float LiftWeight = 8.0f;
constexpr float LiftReach = 0.4f;

constexpr std::uint8_t Magic[4] = {'F', 'S', 'W', 'F'};
constexpr std::uint16_t Version = 1;
// Magic, version, network hash, count; then each form; then a checksum.
constexpr std::size_t HeaderSize = 4 + 2 + 4 + 2;
// Per form: the character (2 bytes), the age (4), the scale as the float's bit pattern (4), then
// one byte per value. All integers are little-endian, as Put writes them.
constexpr std::size_t FormBytes = 2 + 4 + 4 + FormSize;

std::uint32_t Checksum(std::span<const std::uint8_t> bytes) {
    std::uint32_t hash = 2166136261u;
    for (std::uint8_t b : bytes)
        hash = (hash ^ b) * 16777619u;
    return hash;
}

// Writes the low `bytes` bytes of value, lowest first. Get reads them back in the same order and
// advances `at`, so its callers check the length beforehand.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t Get(std::span<const std::uint8_t> in, std::size_t& at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint32_t>(in[at++]) << (8 * i);
    return value;
}

float Norm(std::span<const float> v) {
    double sum = 0;
    for (float x : v)
        sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum));
}

} // namespace

WriterForms::WriterForms(std::uint32_t networkHash) : network(networkHash) {}

void WriterForms::Add(char16_t character, std::span<const float> form) {
    if (form.size() != FormSize)
        return;
    // A zero, infinite or NaN norm leaves no direction to compare by angle, so such a form is
    // dropped.
    const float norm = Norm(form);
    if (!(norm > 0) || !std::isfinite(norm))
        return;
    // L2-normalised, then as signed bytes with one scale for the whole form.
    float largest = 0;
    for (float x : form)
        largest = std::max(largest, std::abs(x / norm));
    Form kept;
    kept.character = character;
    kept.age = nextAge++;
    // Dividing by this scale maps the largest normalised component to ±127: a largest of 0.5 gives
    // a scale of 0.5/127, and that component rounds to 127.
    kept.scale = largest / 127;
    for (std::size_t i = 0; i < FormSize; ++i)
        kept.values[i] = static_cast<std::int8_t>(std::lround(form[i] / norm / kept.scale));
    Keep(kept);
}

void WriterForms::Keep(const Form& form) {
    auto older = [](const Form& a, const Form& b) { return a.age < b.age; };
    std::vector<Form>::iterator oldestOfCharacter = forms.end();
    std::size_t ofCharacter = 0;
    for (auto it = forms.begin(); it != forms.end(); ++it) {
        if (it->character != form.character)
            continue;
        ++ofCharacter;
        if (oldestOfCharacter == forms.end() || older(*it, *oldestOfCharacter))
            oldestOfCharacter = it;
    }
    // A character already at FormsPerCharacter replaces its own oldest form. Otherwise a full
    // store of MaxForms replaces the oldest form of any character, and only otherwise does the
    // store grow.
    if (ofCharacter >= FormsPerCharacter)
        *oldestOfCharacter = form;
    else if (forms.size() >= MaxForms)
        *std::min_element(forms.begin(), forms.end(), older) = form;
    else {
        // Grown by hand so that a full store takes MaxForms forms of memory, not the
        // next power of two.
        if (forms.size() == forms.capacity())
            forms.reserve(std::min(MaxForms, std::max<std::size_t>(8, 2 * forms.size())));
        forms.push_back(form);
    }
}

float WriterForms::Lift(char16_t character, std::span<const float> form) const {
    for (const auto& [c, lift] : Lifts(form))
        if (c == character)
            return lift;
    return 0;
}

std::vector<std::pair<char16_t, float>> WriterForms::Lifts(std::span<const float> form) const {
    std::vector<std::pair<char16_t, float>> lifts;
    if (form.size() != FormSize)
        return lifts;
    const float norm = Norm(form);
    if (!(norm > 0))
        return lifts;
    for (const Form& kept : forms) {
        // The scale cancels out in a cosine, so the raw byte values are used as they are.
        float dot = 0;
        float keptSquares = 0;
        for (std::size_t i = 0; i < FormSize; ++i) {
            const float v = static_cast<float>(kept.values[i]);
            dot += v * form[i];
            keptSquares += v * v;
        }
        if (!(keptSquares > 0))
            continue;
        const float distance = 1 - dot / (std::sqrt(keptSquares) * norm);
        // A distance of 0.1 gives 8 × 0.75 = 6, 0.2 gives 4, and 0.4 or more gives 0 and is
        // skipped. A character with several close forms keeps its largest lift.
        const float lift = LiftWeight * std::max(0.0f, 1 - distance / LiftReach);
        if (lift <= 0)
            continue;
        auto same = std::find_if(lifts.begin(), lifts.end(),
                                 [&](const auto& l) { return l.first == kept.character; });
        if (same == lifts.end())
            lifts.emplace_back(kept.character, lift);
        else
            same->second = std::max(same->second, lift);
    }
    return lifts;
}

void WriterForms::Clear() {
    forms.clear();
    nextAge = 0;
}

std::vector<std::uint8_t> WriterForms::Save() const {
    std::vector<std::uint8_t> out(std::begin(Magic), std::end(Magic));
    Put(out, Version, 2);
    Put(out, network, 4);
    Put(out, static_cast<std::uint32_t>(forms.size()), 2);
    for (const Form& form : forms) {
        Put(out, form.character, 2);
        Put(out, form.age, 4);
        std::uint32_t scale;
        std::memcpy(&scale, &form.scale, sizeof scale);
        Put(out, scale, 4);
        for (std::int8_t v : form.values)
            out.push_back(static_cast<std::uint8_t>(v));
    }
    Put(out, Checksum(out), 4);
    return out;
}

std::optional<WriterForms> WriterForms::Load(std::span<const std::uint8_t> bytes,
                                             std::uint32_t networkHash) {
    if (bytes.size() < HeaderSize + 4 || !std::equal(std::begin(Magic), std::end(Magic), bytes.begin()))
        return std::nullopt;
    std::size_t at = 4;
    const std::uint32_t version = Get(bytes, at, 2);
    const std::uint32_t hash = Get(bytes, at, 4);
    const std::size_t count = Get(bytes, at, 2);
    // Any mismatch returns nothing rather than a partial store: another version or network hash,
    // more than MaxForms, or a size other than exactly header, forms and checksum.
    if (version != Version || hash != networkHash || count > MaxForms ||
        bytes.size() != HeaderSize + count * FormBytes + 4)
        return std::nullopt;
    // Get advances its index, so the trailing checksum is read through a separate index and `at`
    // stays at the first form.
    std::size_t end = bytes.size() - 4;
    if (Get(bytes, end, 4) != Checksum(bytes.first(bytes.size() - 4)))
        return std::nullopt;
    WriterForms loaded(networkHash);
    for (std::size_t n = 0; n < count; ++n) {
        Form form;
        form.character = static_cast<char16_t>(Get(bytes, at, 2));
        form.age = Get(bytes, at, 4);
        const std::uint32_t scale = Get(bytes, at, 4);
        std::memcpy(&form.scale, &scale, sizeof scale);
        for (std::int8_t& v : form.values)
            v = static_cast<std::int8_t>(bytes[at++]);
        // A scale that is not finite and positive, or one more form of a character that already
        // has FormsPerCharacter, makes the whole file refused.
        if (!std::isfinite(form.scale) || !(form.scale > 0))
            return std::nullopt;
        const auto sameCharacter = std::count_if(
            loaded.forms.begin(), loaded.forms.end(),
            [&](const Form& f) { return f.character == form.character; });
        if (static_cast<std::size_t>(sameCharacter) >= FormsPerCharacter)
            return std::nullopt;
        loaded.forms.push_back(form);
        // nextAge ends one past the newest loaded age, so forms added later count as newer than
        // every loaded one.
        loaded.nextAge = std::max(loaded.nextAge, form.age + 1);
    }
    return loaded;
}

} // namespace recognizer
