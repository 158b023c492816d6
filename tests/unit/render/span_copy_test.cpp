// The software target's own copy of blended pictures gives exactly the pixels of SDL's
// run-length alpha blit it replaces: every alpha over every background, pictures whose rows
// mix clear, opaque and see-through runs, a veil of one colour, and copies cut by every edge
// of the target.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <random>

#include "engine/backends/sdl/span_copy.h"
#include "tests/unit/render/argb_surface.h"

namespace sg {
namespace {

using test::at;
using test::surface;

// SDL's blit of `picture` at x, y onto a copy of `under`, and ours onto another; the colour
// bytes of the two, compared (the frame's alpha is not drawn).
void expectSameAsSdl(SDL_Surface* picture, SDL_Surface* under, int x, int y) {
  auto sdl = surface(under->w, under->h), ours = surface(under->w, under->h);
  SDL_SetSurfaceBlendMode(under, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(under, nullptr, sdl.get(), nullptr);
  SDL_BlitSurface(under, nullptr, ours.get(), nullptr);
  SpanCopy(picture).drawOnto(ours.get(), x, y);
  // Run-length encoding takes a surface's pixels: SDL blits a copy.
  test::SurfacePtr encoded{SDL_DuplicateSurface(picture), &SDL_FreeSurface};
  SDL_SetSurfaceBlendMode(encoded.get(), SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceRLE(encoded.get(), 1);
  SDL_Rect where{x, y, picture->w, picture->h};
  SDL_BlitSurface(encoded.get(), nullptr, sdl.get(), &where);
  int differing = 0;
  for (int py = 0; py < under->h; ++py)
    for (int px = 0; px < under->w; ++px)
      if ((at(sdl.get(), px, py) & 0xffffff) != (at(ours.get(), px, py) & 0xffffff) && ++differing <= 3)
        ADD_FAILURE() << "at " << px << "," << py << " SDL drew " << std::hex << at(sdl.get(), px, py) << ", the copy "
                      << at(ours.get(), px, py) << " (picture at " << std::dec << x << "," << y << ")";
  EXPECT_EQ(differing, 0);
}

TEST(SpanCopy, EveryAlphaOverEveryBackgroundIsSdlsBlend) {
  std::mt19937 rng(7);
  // Picture pixel x, y: red x, alpha y; the background's red is one value each round, so
  // every red, alpha and background red meet once. Green and blue take random values.
  auto under = surface(256, 256), picture = surface(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) at(picture.get(), x, y) = Uint32(y) << 24 | Uint32(x) << 16 | (rng() & 0xffffu);
  for (Uint32 red = 0; red < 256; ++red) {
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) at(under.get(), x, y) = (rng() & 0xff00ffffu) | red << 16;
    expectSameAsSdl(picture.get(), under.get(), 0, 0);
    if (HasFailure()) return;
  }
}

TEST(SpanCopy, MixedRunsCutByTheTargetsEdges) {
  std::mt19937 rng(11);
  // Clear margins, an opaque middle, soft edges and specks: the runs a sprite's rows have.
  auto picture = surface(70, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 70; ++x) {
      Uint32 alpha = x < 10 || x >= 62 ? 0 : (x < 14 || x >= 58) ? 40 * (x % 4) + 60 : 255;
      if (rng() % 17 == 0) alpha = rng() % 256;
      at(picture.get(), x, y) = alpha << 24 | (rng() & 0xffffffu);
    }
  auto under = surface(90, 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 90; ++x) at(under.get(), x, y) = rng() | 0xff000000u;
  for (auto [x, y] : {std::pair{10, 10}, {-25, 5}, {50, 30}, {-5, -20}, {40, -30}, {-69, -39}, {89, 59}, {200, 0}})
    expectSameAsSdl(picture.get(), under.get(), x, y);
}

TEST(SpanCopy, AVeilOfOneColour) {
  std::mt19937 rng(5);
  auto under = surface(120, 50);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 120; ++x) at(under.get(), x, y) = rng() | 0xff000000u;
  for (Uint32 alpha : {1u, 77u, 140u, 254u}) {
    // A dim veil, with a clear corner and an opaque stripe across it.
    auto veil = surface(100, 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 100; ++x)
        at(veil.get(), x, y) = x < 12 && y < 6 ? 0u : y == 15 ? 0xff3366ccu : alpha << 24 | 0x0a1a33u;
    for (auto [x, y] : {std::pair{0, 0}, {13, 9}, {-31, 4}, {60, -11}})
      expectSameAsSdl(veil.get(), under.get(), x, y);
  }
}

}  // namespace
}  // namespace sg
