/*
 * Compresses a list of ink strokes into a range-coded byte stream and reads it back, using
 * adaptive bit models that each side builds fresh and updates in the same order. EncodeInkStrokes
 * writes the stroke count, then for each stroke its point count, its pen width and colour only
 * where they differ from the previous stroke's, and its points. DecodeInkStrokes reads the same
 * sequence and checks it against the counts the caller supplies. A stroke's first point is coded
 * as a jump from the previous stroke's last point, its second point as a velocity, and each later
 * point as a per-axis second difference in a symbol tree chosen by context. Any change to the
 * order of coded fields must be made on both sides together.
 */
#include "ink/ink_stroke_codec.h"

#include "ink/ink_format.h"
#include "ink/ink_range_coder.h"

#include <algorithm>
#include <bit>
#include <memory>

namespace {

using ink_coder::BitModel;
using ink_coder::RangeDecoder;
using ink_coder::RangeEncoder;

// Magnitudes are coded as their bit length ("class", 1..32) in unary, then the two bits
// below the leading one with models of their own, then the remaining low bits flat.
constexpr int MaxClass = 32;
constexpr int ModelledMantissaBits = 2;

// longer[c - 1] codes whether the class exceeds c. mantissa[cls] holds three models for the two
// modelled bits of that class (node 1, then node 2 or 3), so outer index 0 is never used.
struct MagnitudeModel {
    BitModel longer[MaxClass - 1];
    BitModel mantissa[MaxClass + 1][3];
};

// The zero flag is coded first. The sign model is passed in separately, so each axis's jump and
// velocity keep a sign model of their own.
struct SignedModel {
    BitModel zero;
    MagnitudeModel magnitude;
};

// A second difference is coded per axis as a 4-bit symbol in a tree of models: its zig-zag
// value (0, -1, 1, -2, 2, ...) when below 15, else 15 followed by the rest as a magnitude.
// The tree is chosen by a context: the axis's previous second difference, its speed and the
// other axis's most recent second difference.
constexpr int SymbolBits = 4;
constexpr std::uint32_t Escape = (1u << SymbolBits) - 1;
constexpr int RecentStates = 5;
constexpr int SpeedStates = 4;
// That gives 5 × 4 × 5 = 100 trees per axis, the full range SecondContext can return.
constexpr int SecondContexts = RecentStates * SpeedStates * RecentStates;

struct SymbolModel {
    BitModel tree[1u << SymbolBits];
};

// Arrays of two are indexed by axis: 0 for x, 1 for y.
struct InkModels {
    MagnitudeModel strokeCount;
    BitModel countZero;
    MagnitudeModel count;
    BitModel widthChanged;
    BitModel colorChanged;
    SignedModel jump[2];
    BitModel jumpSign[2];
    SignedModel velocity[2];
    BitModel velocitySign[2];
    SymbolModel second[2][SecondContexts];
    MagnitudeModel secondEscape[2];
};

// Coordinates wrap modulo 2^32, so every difference is exact as an unsigned value and is read
// as a two's-complement number for its sign and magnitude.
std::uint32_t MagnitudeOf(std::uint32_t value) {
    // 0x80000000 has no positive counterpart and comes back unchanged, as a magnitude of class 32.
    return (value & 0x80000000u) ? 0u - value : value;
}

std::uint32_t ZigZag(std::uint32_t value) {
    // Maps 0, -1, 1, -2, 2 to 0, 1, 2, 3, 4. The shift doubles the value, and for negatives the
    // xor with all ones turns it into -2v-1. For example, -2 becomes 0xFFFFFFFC and then 3.
    return (value << 1) ^ (0u - (value >> 31));
}

std::uint32_t UnZigZag(std::uint32_t value) {
    return (value >> 1) ^ (0u - (value & 1u));
}

// 0, -1, 1, -2, anything else.
int RecentState(std::uint32_t second) {
    // Zig-zag values of 4 and above all share state 4.
    return static_cast<int>(std::min<std::uint32_t>(ZigZag(second), RecentStates - 1));
}

// 0-1, 2-3, 4-7, more.
int SpeedBucket(std::uint32_t magnitude) {
    // OR-ing in 1 puts 0 in the same bucket as 1. Bit widths 1 to 4 become buckets 0 to 3, and
    // wider values are capped at 3. For example, 6 has bit width 3 and lands in bucket 2.
    return std::min(static_cast<int>(std::bit_width(magnitude | 1u)), 4) - 1;
}

struct AxisState {
    std::uint32_t delta = 0;  // last first difference
    std::uint32_t second = 0; // last second difference
};

int SecondContext(const AxisState& own, std::uint32_t otherSecond) {
    // Example: an own second difference of -1 (state 1), a delta of 5 (bucket 2) and another
    // axis's second difference of 2 (state 4) give (1*4+2)*5+4 = 34.
    return (RecentState(own.second) * SpeedStates + SpeedBucket(MagnitudeOf(own.delta))) *
               RecentStates +
           RecentState(otherSecond);
}

std::uint32_t Coordinate(const InkPoint& point, int axis) {
    // The cast keeps the bit pattern, so negative coordinates wrap instead of being lost, and
    // MakePoint casts them back.
    return static_cast<std::uint32_t>(axis == 0 ? point.x : point.y);
}

// ---- encoding ----

void EncodeMagnitude(RangeEncoder& rc, MagnitudeModel& model, std::uint32_t value) {
    // value must be nonzero; callers code zero through the zero flag, the count flag or the
    // escape's +1. Class 32 gets no terminating 0 because no longer class exists, and the decoder
    // stops there without reading one.
    const int cls = std::bit_width(value);
    for (int c = 1; c < cls; ++c)
        rc.Encode(model.longer[c - 1], 1);
    if (cls < MaxClass)
        rc.Encode(model.longer[cls - 1], 0);
    const int lowBits = cls - 1;
    const int modelled = std::min(lowBits, ModelledMantissaBits);
    unsigned node = 1;
    // For 13 (1101b), class 4 is sent as 1,1,1,0. The bits 1 and 0 below the leading one go
    // through mantissa[4] nodes 1 and then 3, and the last bit, 1, is sent flat.
    for (int i = 0; i < modelled; ++i) {
        const unsigned bit = (value >> (lowBits - 1 - i)) & 1u;
        rc.Encode(model.mantissa[cls][node - 1], bit);
        node = node * 2 + bit;
    }
    const int flat = lowBits - modelled;
    if (flat > 0)
        rc.EncodeDirect(value & ((1u << flat) - 1), flat);
}

void EncodeSigned(RangeEncoder& rc, SignedModel& model, BitModel& sign, std::uint32_t value) {
    rc.Encode(model.zero, value != 0);
    if (value == 0)
        return;
    // The sign is the top bit of the two's-complement difference.
    rc.Encode(sign, (value & 0x80000000u) ? 1 : 0);
    EncodeMagnitude(rc, model.magnitude, MagnitudeOf(value));
}

void EncodeCount(RangeEncoder& rc, InkModels& models, std::uint32_t count) {
    rc.Encode(models.countZero, count != 0);
    if (count != 0)
        EncodeMagnitude(rc, models.count, count);
}

// points must not be empty. anchor brings in the previous stroke's last point and leaves holding
// this stroke's last point.
void EncodePoints(RangeEncoder& rc, InkModels& models, const std::vector<InkPoint>& points,
                  InkPoint& anchor) {
    for (int axis = 0; axis < 2; ++axis)
        EncodeSigned(rc, models.jump[axis], models.jumpSign[axis],
                     Coordinate(points[0], axis) - Coordinate(anchor, axis));
    // It is set before the length check, so a one-point stroke still becomes the next anchor.
    anchor = points.back();
    if (points.size() < 2)
        return;
    AxisState state[2];
    for (int axis = 0; axis < 2; ++axis) {
        state[axis].delta = Coordinate(points[1], axis) - Coordinate(points[0], axis);
        EncodeSigned(rc, models.velocity[axis], models.velocitySign[axis], state[axis].delta);
    }
    // Axis 0 sees y's second difference from the previous point, while axis 1 sees x's from this
    // point, because x is updated first. Both seconds start at 0. The decoder keeps the same order
    // and so builds the same contexts.
    for (std::size_t i = 2; i < points.size(); ++i) {
        for (int axis = 0; axis < 2; ++axis) {
            AxisState& own = state[axis];
            const std::uint32_t delta =
                Coordinate(points[i], axis) - Coordinate(points[i - 1], axis);
            const std::uint32_t second = delta - own.delta;
            const int context = SecondContext(own, state[1 - axis].second);
            const std::uint32_t symbol = ZigZag(second);
            // A second difference of 8 zig-zags to 16, so 15 goes in the tree and then magnitude 2
            // follows. A zig-zag value of 14 would go in the tree on its own.
            rc.EncodeTree<SymbolBits>(models.second[axis][context].tree, std::min(symbol, Escape));
            if (symbol >= Escape)
                EncodeMagnitude(rc, models.secondEscape[axis], symbol - Escape + 1);
            own.delta = delta;
            own.second = second;
        }
    }
}

// ---- decoding ----

std::uint32_t DecodeMagnitude(RangeDecoder& rc, MagnitudeModel& model) {
    int cls = 1;
    while (cls < MaxClass && rc.Decode(model.longer[cls - 1]) == 1)
        ++cls;
    const int lowBits = cls - 1;
    const int modelled = std::min(lowBits, ModelledMantissaBits);
    // The leading one of the class is implicit, so value starts at 1 and the decoded bits are
    // shifted in below it.
    std::uint32_t value = 1;
    unsigned node = 1;
    for (int i = 0; i < modelled; ++i) {
        const unsigned bit = rc.Decode(model.mantissa[cls][node - 1]);
        node = node * 2 + bit;
        value = (value << 1) | bit;
    }
    const int flat = lowBits - modelled;
    if (flat > 0)
        value = (value << flat) | rc.DecodeDirect(flat);
    return value;
}

std::uint32_t DecodeSigned(RangeDecoder& rc, SignedModel& model, BitModel& sign) {
    if (rc.Decode(model.zero) == 0)
        return 0;
    const bool negative = rc.Decode(sign) == 1;
    const std::uint32_t magnitude = DecodeMagnitude(rc, model.magnitude);
    return negative ? 0u - magnitude : magnitude;
}

std::uint32_t DecodeCount(RangeDecoder& rc, InkModels& models) {
    if (rc.Decode(models.countZero) == 0)
        return 0;
    return DecodeMagnitude(rc, models.count);
}

InkPoint MakePoint(std::uint32_t x, std::uint32_t y) {
    return InkPoint{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

// Stops early, returning false, once the decoder runs past the end of the data.
bool DecodePoints(RangeDecoder& rc, InkModels& models, std::vector<InkPoint>& points,
                  InkPoint& anchor) {
    // points must already be sized to the stroke's point count, which is at least one.
    std::uint32_t position[2];
    for (int axis = 0; axis < 2; ++axis)
        position[axis] =
            Coordinate(anchor, axis) + DecodeSigned(rc, models.jump[axis], models.jumpSign[axis]);
    points[0] = MakePoint(position[0], position[1]);
    if (points.size() >= 2) {
        AxisState state[2];
        for (int axis = 0; axis < 2; ++axis) {
            state[axis].delta = DecodeSigned(rc, models.velocity[axis], models.velocitySign[axis]);
            position[axis] += state[axis].delta;
        }
        points[1] = MakePoint(position[0], position[1]);
        for (std::size_t i = 2; i < points.size(); ++i) {
            for (int axis = 0; axis < 2; ++axis) {
                AxisState& own = state[axis];
                const int context = SecondContext(own, state[1 - axis].second);
                std::uint32_t symbol = rc.DecodeTree<SymbolBits>(models.second[axis][context].tree);
                // Adding Escape - 1 undoes the encoder's symbol - Escape + 1, so magnitude 2
                // becomes 16 again.
                if (symbol == Escape)
                    symbol = DecodeMagnitude(rc, models.secondEscape[axis]) + Escape - 1;
                const std::uint32_t second = UnZigZag(symbol);
                // Each axis is rebuilt by integrating twice, the second difference into delta and
                // delta into position, wrapping modulo 2^32 exactly as the differences were taken.
                own.delta += second;
                own.second = second;
                position[axis] += own.delta;
            }
            points[i] = MakePoint(position[0], position[1]);
            // Checking after each point stops a stroke that claims many points soon after the data
            // runs out.
            if (rc.Overrun())
                return false;
        }
    }
    anchor = points.back();
    return !rc.Overrun();
}

} // namespace

void EncodeInkStrokes(const std::vector<InkStroke>& strokes, std::vector<std::uint8_t>& out) {
    // Empty input writes nothing to out, and the decoder accepts that only as strokeCount 0.
    if (strokes.empty())
        return;
    // The model tables hold 2 × 100 symbol trees plus the magnitude models, so they are allocated
    // on the heap.
    auto models = std::make_unique<InkModels>();
    RangeEncoder rc(out);
    InkStroke previous; // the pen of the first stroke is coded against the defaults
    InkPoint anchor;
    // strokes is not empty here, so the count is at least 1, as EncodeMagnitude requires.
    EncodeMagnitude(rc, models->strokeCount, static_cast<std::uint32_t>(strokes.size()));
    for (const InkStroke& stroke : strokes) {
        EncodeCount(rc, *models, static_cast<std::uint32_t>(stroke.points.size()));
        rc.Encode(models->widthChanged, stroke.width != previous.width);
        if (stroke.width != previous.width)
            rc.EncodeDirect(stroke.width, 16);
        rc.Encode(models->colorChanged, stroke.color != previous.color);
        if (stroke.color != previous.color)
            rc.EncodeDirect(stroke.color, 32);
        previous.width = stroke.width;
        previous.color = stroke.color;
        if (!stroke.points.empty())
            EncodePoints(rc, *models, stroke.points, anchor);
    }
    rc.Finish();
}

// strokeCount and totalPoints come from the caller, and the stream must agree with both.
bool DecodeInkStrokes(std::span<const std::uint8_t> data, std::uint32_t strokeCount,
                      std::uint32_t totalPoints, std::vector<InkStroke>& out) {
    out.clear();
    if (strokeCount == 0)
        return data.empty() && totalPoints == 0;
    auto models = std::make_unique<InkModels>();
    RangeDecoder rc(data);
    std::uint32_t pointsLeft = totalPoints;
    // These defaults must equal the encoder's default previous stroke, or the first width and
    // colour flags decode against the wrong values.
    std::uint16_t width = InkStroke{}.width;
    std::uint32_t color = InkStroke{}.color;
    InkPoint anchor;
    // The stroke count is coded again so that a header that disagrees with the data is caught
    // even where running out of data would not show it.
    if (DecodeMagnitude(rc, models->strokeCount) != strokeCount)
        return false;
    // Strokes are appended one by one so that a stream declaring many strokes but running dry
    // early stops before it costs their memory.
    for (std::uint32_t s = 0; s < strokeCount; ++s) {
        InkStroke& stroke = out.emplace_back();
        const std::uint32_t count = DecodeCount(rc, *models);
        // The count is rejected before resize, so a corrupt count never sizes a vector beyond
        // InkMaxPointsPerStroke or the points still owed.
        if (count > pointsLeft || count > InkMaxPointsPerStroke || rc.Overrun())
            return false;
        pointsLeft -= count;
        if (rc.Decode(models->widthChanged))
            width = static_cast<std::uint16_t>(rc.DecodeDirect(16));
        if (rc.Decode(models->colorChanged))
            color = rc.DecodeDirect(32);
        stroke.width = width;
        stroke.color = color;
        // A zero-point stroke keeps its pen but, as in the encoder, leaves the anchor unchanged.
        if (count == 0)
            continue;
        stroke.points.resize(count);
        if (!DecodePoints(rc, *models, stroke.points, anchor))
            return false;
    }
    // Success needs every declared point used and the decoder reporting that it consumed the data
    // exactly.
    return pointsLeft == 0 && rc.ConsumedExactly();
}
