#pragma once
// A value's bits read as another type of the same size, as std::bit_cast does; the browser's
// libc++ 13 has no std::bit_cast, while both compilers (and Emscripten's) have the builtin
// it is made of.

#include <type_traits>

namespace throng {

template <class To, class From> constexpr To bitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "a bit cast keeps the size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                  "only plain values have bits to reinterpret");
    return __builtin_bit_cast(To, from);
}

} // namespace throng
