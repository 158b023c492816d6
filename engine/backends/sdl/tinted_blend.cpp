#include "engine/backends/sdl/tinted_blend.h"

#include <cstring>

namespace sg {

namespace {

using U32x8 = std::uint32_t __attribute__((vector_size(32)));
using U16x16 = std::uint16_t __attribute__((vector_size(32)));
#define L(v) reinterpret_cast<U16x16>(v)
#define W(v) reinterpret_cast<U32x8>(v)

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#define SG_TINT_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define SG_TINT_CLONES
#endif

// x / 255 rounded down, for x up to 255 * 255: exact, without a division.
inline std::uint32_t div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

}  // namespace

std::uint32_t tintedOver(std::uint32_t p, std::uint32_t d, std::uint32_t tint) {
  std::uint32_t s = 0;
  for (int shift = 0; shift < 32; shift += 8)
    s |= div255(((p >> shift) & 0xff) * ((tint >> shift) & 0xff)) << shift;
  const std::int32_t a = static_cast<std::int32_t>(s >> 24);
  if (a == 0) return d;
  if (a == 255) return s;
  auto channel = [a, s, d](int shift) {
    const std::int32_t f = static_cast<std::int32_t>((s >> shift) & 0xff);
    const std::int32_t u = static_cast<std::int32_t>((d >> shift) & 0xff);
    return static_cast<std::uint32_t>((u + (((f - u) * a) >> 8)) & 0xff) << shift;
  };
  return channel(16) | channel(8) | channel(0) | 0xff000000u;
}

// Eight pixels at a time in 16-bit lanes: a channel times its factor stays below 65536, and so
// does u * (256 - a) + f * a (see span_copy.cpp's blend, which this one ends with).
SG_TINT_CLONES void blendTintedRow(const std::uint32_t* from, std::uint32_t* to, int n, std::uint32_t tint) {
  U32x8 tw;
  for (int k = 0; k < 8; ++k) tw[k] = tint;
  const U16x16 tRb = L(tw & 0x00ff00ff), tAg = L((tw >> 8) & 0x00ff00ff);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    U32x8 p, d;
    std::memcpy(&p, from + i, sizeof p);
    std::memcpy(&d, to + i, sizeof d);
    U16x16 rb = L(p & 0x00ff00ff) * tRb, ag = L((p >> 8) & 0x00ff00ff) * tAg;
    rb = (rb + 1 + (rb >> 8)) >> 8;
    ag = (ag + 1 + (ag >> 8)) >> 8;
    const U32x8 s = W(rb) | (W(ag) << 8);
    const U32x8 a = s >> 24, na = 256 - a;
    const U16x16 a2 = L(a | (a << 16)), na2 = L(na | (na << 16));
    const U16x16 brb = L(d & 0x00ff00ff) * na2 + L(s & 0x00ff00ff) * a2;
    const U16x16 bg = L((d >> 8) & 0xff) * na2 + L((s >> 8) & 0xff) * a2;
    const U32x8 blended = ((W(brb) >> 8) & 0x00ff00ff) | (W(bg) & 0xff00) | 0xff000000u;
    const U32x8 clear = reinterpret_cast<U32x8>(a == 0), opaque = reinterpret_cast<U32x8>(a == 255);
    const U32x8 out = (opaque & s) | (~opaque & ((clear & d) | (~clear & blended)));
    std::memcpy(to + i, &out, sizeof out);
  }
  for (; i < n; ++i) to[i] = tintedOver(from[i], to[i], tint);
}

#undef L
#undef W

}  // namespace sg
