#pragma once
// engine::bitCast: a value's bytes read as another type of the same size (a float's bits, say).
// std::bit_cast where the library has it; the web build's libc++ does not, and a memcpy of
// trivially copyable types is the defined way to do the same there.
#include <cstring>
#include <type_traits>
#include <version>
#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace engine {

template <class To, class From>
To bitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "bitCast needs two types of one size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                "bitCast needs trivially copyable types");
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  static_assert(std::is_trivially_default_constructible_v<To>, "bitCast needs a To made without arguments");
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
#endif
}

}  // namespace engine
