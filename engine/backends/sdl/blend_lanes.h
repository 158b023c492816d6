// blend_lanes.h — eight ARGB pixels blended at once in 16-bit lanes, the one kernel the span copy
// and the tinted copy share, so the two can never draw a pixel differently.
#pragma once

#include <cstdint>

namespace sg::blend {

using U32x8 = std::uint32_t __attribute__((vector_size(32)));
using U16x16 = std::uint16_t __attribute__((vector_size(32)));

// Per channel u * (256 - a) + f * a stays below 65536, and that >> 8 is
// u + floor((f - u) * a / 256), SDL's blend. Clear pixels come out as they were by the same sum;
// opaque ones are taken whole. Always inlined, so each processor's build of the caller gets it
// (and by reference: a vector passed by value would differ between those builds).
[[gnu::always_inline]] inline void over8(const U32x8& s, const U32x8& d, U32x8& out) {
  using L = U16x16;
  using W = U32x8;
  const W a = s >> 24, na = 256 - a;
  const L a2 = reinterpret_cast<L>(a | (a << 16)), na2 = reinterpret_cast<L>(na | (na << 16));
  const L rb = reinterpret_cast<L>(d & 0x00ff00ff) * na2 + reinterpret_cast<L>(s & 0x00ff00ff) * a2;
  const L g = reinterpret_cast<L>((d >> 8) & 0xff) * na2 + reinterpret_cast<L>((s >> 8) & 0xff) * a2;
  const W blended = ((reinterpret_cast<W>(rb) >> 8) & 0x00ff00ff) | (reinterpret_cast<W>(g) & 0xff00) | 0xff000000u;
  const W clear = reinterpret_cast<W>(a == 0), opaque = reinterpret_cast<W>(a == 255);
  out = (opaque & s) | (~opaque & ((clear & d) | (~clear & blended)));
}

}  // namespace sg::blend
