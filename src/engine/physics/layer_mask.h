#pragma once
// Layer masks: one bit per object layer (0..31). Casts, ground probes and the navigation build
// take a mask; scene files write it as an integer (-1 is everything) or as a list of layer numbers.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/core/field_codec.h"

namespace engine {

// Layers the engine itself gives a meaning to.
namespace Layers {
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kUI = 5;
inline constexpr int kCount = 32;
}  // namespace Layers

struct LayerMask {
  static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
  static constexpr std::uint32_t kNothing = 0u;

  // The bit of one layer; 0 for a number outside 0..31, so a bad layer selects nothing.
  static constexpr std::uint32_t Bit(int layer) {
    return layer >= 0 && layer < Layers::kCount ? 1u << static_cast<unsigned>(layer) : 0u;
  }
  static constexpr LayerMask Of(std::initializer_list<int> layers) {
    std::uint32_t bits = 0;
    for (int l : layers) bits |= Bit(l);
    return LayerMask(bits);
  }
  static constexpr LayerMask Except(std::initializer_list<int> layers) { return LayerMask(~Of(layers).value); }

  constexpr LayerMask() = default;
  constexpr LayerMask(std::uint32_t bits) : value(bits) {}  // NOLINT: a mask is its bits
  constexpr operator std::uint32_t() const { return value; }
  constexpr bool contains(int layer) const { return (value & Bit(layer)) != 0; }

  std::uint32_t value = kEverything;
};

template <>
struct FieldCodec<LayerMask> {
  static void load(LayerMask& out, const json& j, LoadContext&) {
    if (j.is_number_integer()) {
      const auto v = j.get<long long>();
      if (v < -2147483648LL || v > 4294967295LL) throw FieldError{"layer mask out of range: " + QuoteValue(j)};
      out = LayerMask(static_cast<std::uint32_t>(v));
      return;
    }
    if (j.is_array()) {
      std::uint32_t bits = 0;
      for (const json& e : j) {
        if (!e.is_number_integer() || !FitsInt32(e) || e.get<int>() < 0 || e.get<int>() >= Layers::kCount)
          throw FieldError{"expected layer numbers 0..31, got " + QuoteValue(j)};
        bits |= LayerMask::Bit(e.get<int>());
      }
      out = LayerMask(bits);
      return;
    }
    throw FieldError{"expected a layer mask (an integer or a list of layers), got " + QuoteValue(j)};
  }
  static json dump(const LayerMask& m) { return m.value; }
};

}  // namespace engine
