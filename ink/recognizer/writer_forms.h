#pragma once
// The writer's own forms of characters: for each character they corrected, the network's
// description of how they wrote it. A character read from ink that looks like one of its
// kept forms becomes likelier. Kept as bytes in a file of its own, which may be missing,
// damaged or written for another network: such a file is simply not used.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <span>
#include <vector>

namespace recognizer {

// The dense layer's width: the size of a form's description.
inline constexpr std::size_t FormSize = 128;
// Forms kept per character; a further one replaces the oldest.
inline constexpr std::size_t FormsPerCharacter = 3;
// Forms kept in all; a further one replaces the oldest of any character.
inline constexpr std::size_t MaxForms = 3 * 96;

class WriterForms {
public:
    // Forms of the network with this hash (see NetworkHash).
    explicit WriterForms(std::uint32_t networkHash);

    // Keeps `form` (the dense layer's outputs for a piece of ink) as a form of `character`.
    // A form of nothing but zeros describes nothing and is not kept.
    void Add(char16_t character, std::span<const float> form);
    // How much likelier `character` becomes for a piece with this form: added to its
    // natural log-probability; 0 when none of its kept forms is close.
    float Lift(char16_t character, std::span<const float> form) const;
    // The lift of every character with kept forms that the piece is close to, in one pass.
    std::vector<std::pair<char16_t, float>> Lifts(std::span<const float> form) const;

    void Clear();
    bool Empty() const { return forms.empty(); }
    std::size_t Size() const { return forms.size(); }
    std::uint32_t NetworkHashValue() const { return network; }

    std::vector<std::uint8_t> Save() const;
    // The forms in `bytes`; nothing when they are damaged or were kept for another network.
    static std::optional<WriterForms> Load(std::span<const std::uint8_t> bytes,
                                           std::uint32_t networkHash);

private:
    struct Form {
        char16_t character = 0;
        std::uint32_t age = 0; // larger is newer
        float scale = 0;       // value of one step of `values`
        std::array<std::int8_t, FormSize> values{};
    };
    void Keep(const Form& form);

    std::uint32_t network;
    std::uint32_t nextAge = 0;
    std::vector<Form> forms;
};

} // namespace recognizer
