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

inline constexpr int kProbabilityBits = 12;
inline constexpr std::uint16_t kProbabilityOne = 1u << kProbabilityBits;
inline constexpr std::uint16_t kProbabilityHalf = kProbabilityOne / 2;
inline constexpr int kAdaptShift = 5;
inline constexpr std::uint32_t kTopValue = 1u << 24;

// Probability that the next bit is 0, in units of 1/4096. Always within 31..4065 because the
// update moves it a thirty-second of the remaining distance, rounded down.
struct BitModel {
    std::uint16_t zero = kProbabilityHalf;
};

inline std::uint16_t Adapted(std::uint16_t zero, unsigned bit) {
    const auto towardsZero =
        static_cast<std::uint16_t>(zero + ((kProbabilityOne - zero) >> kAdaptShift));
    const auto towardsOne = static_cast<std::uint16_t>(zero - (zero >> kAdaptShift));
    return bit ? towardsOne : towardsZero;
}

class RangeEncoder {
public:
    explicit RangeEncoder(std::vector<std::uint8_t>& out) : out_(out) {}

    // Written without branches on the bit: the bits of ink are close to random, and a
    // mispredicted branch costs more than the arithmetic.
    void Encode(BitModel& model, unsigned bit) {
        const std::uint32_t bound = (range_ >> kProbabilityBits) * model.zero;
        const std::uint32_t one = 0u - bit; // all ones when bit is 1
        low_ += bound & one;
        range_ = bit ? range_ - bound : bound;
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
            range_ >>= 1;
            if ((value >> i) & 1u)
                low_ += range_;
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
        while (range_ < kTopValue) {
            range_ <<= 8;
            ShiftLow();
        }
    }

    void ShiftLow() {
        if (static_cast<std::uint32_t>(low_) < 0xFF000000u || (low_ >> 32) != 0) {
            const auto carry = static_cast<std::uint8_t>(low_ >> 32);
            std::uint8_t pending = cache_;
            do {
                Put(static_cast<std::uint8_t>(pending + carry));
                pending = 0xFF;
            } while (--cacheSize_ != 0);
            cache_ = static_cast<std::uint8_t>(low_ >> 24);
        }
        ++cacheSize_;
        low_ = (low_ & 0x00FFFFFFu) << 8;
    }

    void Put(std::uint8_t byte) {
        if (skipFirst_) {
            skipFirst_ = false;
            return;
        }
        out_.push_back(byte);
    }

    std::vector<std::uint8_t>& out_;
    std::uint64_t low_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu;
    std::uint8_t cache_ = 0;
    std::uint64_t cacheSize_ = 1;
    bool skipFirst_ = true;
};

// Decodes what RangeEncoder wrote. Reading past the end of the data yields zero bytes and
// marks the decoder overrun instead of touching memory outside the span.
class RangeDecoder {
public:
    explicit RangeDecoder(std::span<const std::uint8_t> data) : data_(data) {
        for (int i = 0; i < 4; ++i)
            code_ = (code_ << 8) | Next();
        // An encoder never produces a code at or above the initial range.
        if (code_ >= range_)
            overrun_ = true;
    }

    unsigned Decode(BitModel& model) {
        const std::uint32_t bound = (range_ >> kProbabilityBits) * model.zero;
        const unsigned bit = code_ >= bound ? 1u : 0u;
        const std::uint32_t one = 0u - bit;
        code_ -= bound & one;
        range_ = bit ? range_ - bound : bound;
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
            range_ >>= 1;
            unsigned bit = 0;
            if (code_ >= range_) {
                code_ -= range_;
                bit = 1;
            }
            value = (value << 1) | bit;
            Normalize();
        }
        return value;
    }

    // True when the decoder has read exactly the whole span and never past it.
    bool ConsumedExactly() const { return !overrun_ && position_ == data_.size(); }
    bool overrun() const { return overrun_; }

private:
    void Normalize() {
        while (range_ < kTopValue) {
            range_ <<= 8;
            code_ = (code_ << 8) | Next();
        }
    }

    std::uint8_t Next() {
        if (position_ < data_.size())
            return data_[position_++];
        overrun_ = true;
        return 0;
    }

    std::span<const std::uint8_t> data_;
    std::size_t position_ = 0;
    std::uint32_t code_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu;
    bool overrun_ = false;
};

} // namespace ink_coder
