#include "engine/backends/sdl/tinted_blend.h"

#include <cstring>

#include "engine/backends/sdl/blend_lanes.h"
#include "engine/backends/sdl/span_copy.h"

namespace sg {

namespace {

using blend::U16x16;
using blend::U32x8;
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
  return SpanCopy::over(s, d);
}

// Eight pixels at a time in 16-bit lanes: a channel times its factor stays below 65536; then the
// span copy's own blend.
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
    U32x8 out;
    blend::over8(s, d, out);
    std::memcpy(to + i, &out, sizeof out);
  }
  for (; i < n; ++i) to[i] = tintedOver(from[i], to[i], tint);
}

#undef L
#undef W

}  // namespace sg
