// A picture turned straight onto the software target gives exactly the pixels of SDL's own
// turned copy (SDL_RenderCopyEx on a software renderer), alpha included: pictures with soft
// and clear edges at many angles, pivots inside and outside, mirrored either way, cut by every
// edge of the target, blended or (opaque pictures) copied, by the processor's quick path and
// by the plain one.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <random>
#include <string>

#include "engine/backends/sdl/turned_copy.h"
#include "tests/unit/render/argb_surface.h"

namespace sg {
namespace {

using test::at;
using test::surface;

struct Case {
  int w, h;
  double angle;
  SDL_FPoint pivot;
  SDL_FPoint corner;
  int flip;
  bool opaque;
};

// SDL's turned copy onto one copy of `under`, ours onto another; every pixel compared.
void expectSameAsSdl(SDL_Surface* picture, SDL_Surface* under, const Case& c) {
  auto sdl = surface(under->w, under->h), ours = surface(under->w, under->h);
  SDL_SetSurfaceBlendMode(under, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(under, nullptr, sdl.get(), nullptr);
  SDL_BlitSurface(under, nullptr, ours.get(), nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl.get());
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, c.w, c.h);
  SDL_UpdateTexture(texture, nullptr, picture->pixels, picture->pitch);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(texture, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_FRect dst{c.corner.x, c.corner.y, static_cast<float>(c.w), static_cast<float>(c.h)};
  SDL_RenderCopyExF(renderer, texture, nullptr, &dst, c.angle, &c.pivot, static_cast<SDL_RendererFlip>(c.flip));
  SDL_RenderFlush(renderer);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  const Turning turn{static_cast<int>(c.corner.x), static_cast<int>(c.corner.y), c.angle, c.pivot, (c.flip & 1) != 0,
                     (c.flip & 2) != 0, c.opaque};
  ASSERT_TRUE(drawTurned(picture, ours.get(), turn));
  int differing = 0;
  for (int y = 0; y < under->h; ++y)
    for (int x = 0; x < under->w; ++x)
      if (at(sdl.get(), x, y) != at(ours.get(), x, y) && ++differing <= 3)
        ADD_FAILURE() << "at " << x << "," << y << " SDL drew " << std::hex << at(sdl.get(), x, y) << ", ours "
                      << at(ours.get(), x, y) << std::dec << " (" << c.w << "x" << c.h << " at " << c.corner.x << ","
                      << c.corner.y << " turned " << c.angle << " about " << c.pivot.x << "," << c.pivot.y
                      << " flip " << c.flip << (c.opaque ? " opaque" : "") << ")";
  EXPECT_EQ(differing, 0);
}

class TurnedCopy : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam() && !turned_detail::quickPathAvailable()) GTEST_SKIP() << "this processor has no quick path";
    turned_detail::setQuickPath(GetParam());
  }
  void TearDown() override { turned_detail::setQuickPath(true); }
};

TEST_P(TurnedCopy, SamePixelsAsSdlsTurnedCopy) {
  std::mt19937 rng(3);
  auto under = surface(120, 100);
  const double angles[] = {0.5, 17.3, -33.0, 91.0, 135.7, 200.25, -359.5, 3.0, 45.0, -0.2, 179.9, 270.5};
  for (int round = 0; round < 300; ++round) {
    Case c;
    c.opaque = round % 2 == 1;
    c.w = 2 + static_cast<int>(rng() % 70);
    c.h = 2 + static_cast<int>(rng() % 50);
    // Clear and soft edges, an opaque middle and specks of every alpha; clear pixels keep a
    // colour now and then, which the filter must not show.
    auto picture = surface(c.w, c.h);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        Uint32 alpha = x < 3 || y < 2 || x >= c.w - 3 ? (rng() % 3 == 0 ? 0 : rng() % 256) : 255;
        if (rng() % 13 == 0) alpha = rng() % 256;
        at(picture.get(), x, y) = c.opaque ? 0xff000000u | rng() : alpha == 0 && rng() % 2 ? 0u : alpha << 24 | (rng() & 0xffffff);
      }
    for (int y = 0; y < under->h; ++y)
      for (int x = 0; x < under->w; ++x) at(under.get(), x, y) = rng() % 4 == 0 ? rng() & 0x7fffffffu : rng();
    c.angle = angles[rng() % 12] + (rng() % 2 ? (rng() % 1000) / 37.0 : 0);
    c.pivot.x = rng() % 3 == 0 ? c.w / 2.0f : rng() % 2 ? (rng() % 1000) / 10.0f - 20 : c.w * 0.3f;
    c.pivot.y = rng() % 3 == 0 ? c.h / 2.0f : rng() % 2 ? (rng() % 1000) / 13.0f - 20 : c.h * 0.7f;
    c.corner.x = static_cast<float>(static_cast<int>(rng() % 160) - 40) + (rng() % 10) / 10.0f;
    c.corner.y = static_cast<float>(static_cast<int>(rng() % 140) - 40) + (rng() % 10) / 10.0f;
    c.flip = static_cast<int>(rng() % 4);
    expectSameAsSdl(picture.get(), under.get(), c);
    if (HasFailure()) return;
  }
}

TEST_P(TurnedCopy, AQuarterTurnIsLeftToSdl) {
  auto picture = surface(10, 8), target = surface(30, 30);
  for (double angle : {0.0, 90.0, -180.0, 270.0, 720.0}) {
    const Turning turn{5, 5, angle, {5, 4}, true, false, false};
    EXPECT_FALSE(drawTurned(picture.get(), target.get(), turn)) << angle;
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, TurnedCopy, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Quick" : "Plain"); });

}  // namespace
}  // namespace sg
