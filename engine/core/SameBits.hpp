#pragma once
// The same bits, which == is not: 0 and -0 differ here (and lead to other turns), and a NaN
// equals itself. For answers kept while their question stands, and for shapes and places that
// must come out exactly as before.

#include "engine/core/BitCast.hpp"

#include <array>
#include <type_traits>

namespace throng {

// For plain values made of numbers with no padding between them (vectors, quaternions,
// shapes): every byte of the value is compared.
template <class T> bool sameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>, "only plain values have bits to compare");
    using Bytes = std::array<unsigned char, sizeof(T)>;
    return bitCast<Bytes>(a) == bitCast<Bytes>(b);
}

} // namespace throng
