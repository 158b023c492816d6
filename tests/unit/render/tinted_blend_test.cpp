// A picture tinted on the way gives exactly the pixels of the copy SDL tints once (colour and
// alpha modulation) and the span copy then draws: every alpha of the picture under tints that
// leave it be, darken it as the night does, fade it, and nearly hide it, over random
// backgrounds, in rows whose length is no multiple of the eight pixels blended at a time.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <memory>
#include <random>

#include "engine/backends/sdl/span_copy.h"
#include "engine/backends/sdl/tinted_blend.h"
#include "tests/unit/render/argb_surface.h"

namespace sg {
namespace {

using test::at;
using test::surface;

TEST(TintedBlend, IsTheSpanCopyOfSdlsTintedCopy) {
  std::mt19937 rng(3);
  // Row y has alpha y; colours are random.
  constexpr int kWidth = 77;
  auto picture = surface(kWidth, 256), under = surface(kWidth, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < kWidth; ++x) {
      at(picture.get(), x, y) = Uint32(y) << 24 | (rng() & 0xffffffu);
      at(under.get(), x, y) = rng() | 0xff000000u;
    }
  struct Tint {
    Uint8 r, g, b, a;
  };
  for (Tint t : std::array<Tint, 5>{{{255, 255, 255, 255}, {140, 153, 217, 255}, {255, 255, 255, 131}, {242, 250, 255, 50},
                                      {7, 200, 91, 1}}}) {
    SCOPED_TRACE(testing::Message() << "tint " << int(t.r) << "," << int(t.g) << "," << int(t.b) << "," << int(t.a));
    // SDL's tinted copy, drawn by its spans.
    auto tinted = surface(kWidth, 256), expected = surface(kWidth, 256), ours = surface(kWidth, 256);
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(picture.get(), t.r, t.g, t.b);
    SDL_SetSurfaceAlphaMod(picture.get(), t.a);
    SDL_BlitSurface(picture.get(), nullptr, tinted.get(), nullptr);
    SDL_SetSurfaceBlendMode(under.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(under.get(), nullptr, expected.get(), nullptr);
    SDL_BlitSurface(under.get(), nullptr, ours.get(), nullptr);
    SpanCopy(tinted.get()).drawOnto(expected.get(), 0, 0);
    const Uint32 tint = Uint32{t.a} << 24 | Uint32{t.r} << 16 | Uint32{t.g} << 8 | t.b;
    for (int y = 0; y < 256; ++y) blendTintedRow(&at(picture.get(), 0, y), &at(ours.get(), 0, y), kWidth, tint);
    int differing = 0;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < kWidth; ++x)
        if ((at(expected.get(), x, y) & 0xffffff) != (at(ours.get(), x, y) & 0xffffff) && ++differing <= 3)
          ADD_FAILURE() << "at " << x << "," << y << " the tinted copy drew " << std::hex << at(expected.get(), x, y)
                        << ", the tinted row " << at(ours.get(), x, y);
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace sg
