#pragma once
// The game's integer and conversion arithmetic, written once. Its ints are 32-bit two's
// complement and wrap where C++ signed overflow would be undefined; its float-to-int casts have
// an answer for every float; its rounding sends halves to the even neighbour.
#include <cmath>
#include <cstdint>
#include <limits>

namespace cs {

// 32-bit sums, differences and products that wrap.
constexpr int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t WrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// (int) of a float as the game's runtime does it on the phone's processors: toward zero, and the
// lowest int for anything that has no int (NaN, out of range).
inline int32_t TruncToInt32(float value) {
    if (std::isnan(value) || value >= 2147483648.f || value < -2147483648.f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Toward zero, held at the int range's ends; NaN gives 0.
inline int32_t SaturateToInt32(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// A 64-bit count held at the int range's ends.
constexpr int32_t ClampToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Nearest integer, halves to even; exact for every finite double.
inline double RoundHalfEven(double value) {
    const double fl = std::floor(value);
    const double diff = value - fl;
    if (diff > 0.5) return fl + 1.0;
    if (diff < 0.5) return fl;
    return std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
}

}  // namespace cs
