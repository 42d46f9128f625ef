#pragma once
// Adaptive binary range coder used for the ink data of note files.
//
// Every decision is coded with a 12-bit probability of a 0 bit that moves towards each coded
// bit. The encoder keeps a 33-bit `low` and resolves carries through one cached byte plus a
// count of pending 0xFF bytes; the byte stream is the big-endian fraction of the final
// interval. The first byte that scheme produces is always 0, so it is never written, and the
// decoder reads exactly as many bytes as the encoder wrote: a reader can check that the coded
// data ends exactly where its length says.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ink_coder {

inline constexpr int ProbabilityBits = 12;
inline constexpr std::uint16_t ProbabilityOne = 1u << ProbabilityBits;
inline constexpr std::uint16_t ProbabilityHalf = ProbabilityOne / 2;
inline constexpr int AdaptShift = 5;
inline constexpr std::uint32_t TopValue = 1u << 24;

// Probability that the next bit is 0, in units of 1/4096. Always within 31..4065 because the
// update moves it a thirty-second of the remaining distance, rounded down.
struct BitModel {
    std::uint16_t zero = ProbabilityHalf;
};

inline std::uint16_t Adapted(std::uint16_t zero, unsigned bit) {
    const auto towardsZero =
        static_cast<std::uint16_t>(zero + ((ProbabilityOne - zero) >> AdaptShift));
    const auto towardsOne = static_cast<std::uint16_t>(zero - (zero >> AdaptShift));
    return bit ? towardsOne : towardsZero;
}

class RangeEncoder {
public:
    explicit RangeEncoder(std::vector<std::uint8_t>& out) : sink(out) {}

    // Written without branches on the bit: the bits of ink are close to random, and a
    // mispredicted branch costs more than the arithmetic.
    void Encode(BitModel& model, unsigned bit) {
        const std::uint32_t bound = (range >> ProbabilityBits) * model.zero;
        const std::uint32_t one = 0u - bit; // all ones when bit is 1
        low += bound & one;
        range = bit ? range - bound : bound;
        model.zero = Adapted(model.zero, bit);
        Normalize();
    }

    // Codes the low `depth` bits of `symbol`, highest first, in the binary tree of models
    // `tree[1 .. 2^depth - 1]`; each bit's model is chosen by the bits above it.
    template <int depth> void EncodeTree(BitModel* tree, std::uint32_t symbol) {
        std::uint32_t node = 1;
        for (int i = depth - 1; i >= 0; --i) {
            const unsigned bit = (symbol >> i) & 1u;
            Encode(tree[node], bit);
            node = node * 2 + bit;
        }
    }

    // Bits without a model, each costing exactly one bit; highest bit first.
    void EncodeDirect(std::uint32_t value, int bitCount) {
        for (int i = bitCount - 1; i >= 0; --i) {
            range >>= 1;
            if ((value >> i) & 1u)
                low += range;
            Normalize();
        }
    }

    // Writes the bytes that pin down the final interval; the encoder is spent afterwards.
    void Finish() {
        for (int i = 0; i < 5; ++i)
            ShiftLow();
    }

private:
    void Normalize() {
        while (range < TopValue) {
            range <<= 8;
            ShiftLow();
        }
    }

    void ShiftLow() {
        if (static_cast<std::uint32_t>(low) < 0xFF000000u || (low >> 32) != 0) {
            const auto carry = static_cast<std::uint8_t>(low >> 32);
            std::uint8_t pending = cache;
            do {
                Put(static_cast<std::uint8_t>(pending + carry));
                pending = 0xFF;
            } while (--cacheSize != 0);
            cache = static_cast<std::uint8_t>(low >> 24);
        }
        ++cacheSize;
        low = (low & 0x00FFFFFFu) << 8;
    }

    void Put(std::uint8_t byte) {
        if (skipFirst) {
            skipFirst = false;
            return;
        }
        sink.push_back(byte);
    }

    std::vector<std::uint8_t>& sink;
    std::uint64_t low = 0;
    std::uint32_t range = 0xFFFFFFFFu;
    std::uint8_t cache = 0;
    std::uint64_t cacheSize = 1;
    bool skipFirst = true;
};

// Decodes what RangeEncoder wrote. Reading past the end of the data yields zero bytes and
// marks the decoder overrun instead of touching memory outside the span.
class RangeDecoder {
public:
    explicit RangeDecoder(std::span<const std::uint8_t> data) : input(data) {
        for (int i = 0; i < 4; ++i)
            code = (code << 8) | Next();
        // An encoder never produces a code at or above the initial range.
        if (code >= range)
            readPastEnd = true;
    }

    unsigned Decode(BitModel& model) {
        const std::uint32_t bound = (range >> ProbabilityBits) * model.zero;
        const unsigned bit = code >= bound ? 1u : 0u;
        const std::uint32_t one = 0u - bit;
        code -= bound & one;
        range = bit ? range - bound : bound;
        model.zero = Adapted(model.zero, bit);
        Normalize();
        return bit;
    }

    template <int depth> std::uint32_t DecodeTree(BitModel* tree) {
        std::uint32_t node = 1;
        for (int i = 0; i < depth; ++i)
            node = node * 2 + Decode(tree[node]);
        return node - (1u << depth);
    }

    std::uint32_t DecodeDirect(int bitCount) {
        std::uint32_t value = 0;
        for (int i = 0; i < bitCount; ++i) {
            range >>= 1;
            unsigned bit = 0;
            if (code >= range) {
                code -= range;
                bit = 1;
            }
            value = (value << 1) | bit;
            Normalize();
        }
        return value;
    }

    // True when the decoder has read exactly the whole span and never past it.
    bool ConsumedExactly() const { return !readPastEnd && position == input.size(); }
    bool Overrun() const { return readPastEnd; }

private:
    void Normalize() {
        while (range < TopValue) {
            range <<= 8;
            code = (code << 8) | Next();
        }
    }

    std::uint8_t Next() {
        if (position < input.size())
            return input[position++];
        readPastEnd = true;
        return 0;
    }

    std::span<const std::uint8_t> input;
    std::size_t position = 0;
    std::uint32_t code = 0;
    std::uint32_t range = 0xFFFFFFFFu;
    bool readPastEnd = false;
};

} // namespace ink_coder
