// A window's renderer that SDL reports reset (in a browser: the graphics context lost and
// given back) is made again, and every sprite in use with it, read again from its file: the
// frame after the reset shows the same pixels as before. Texts made before belong to the old
// renderer and are made again when next asked for.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backends/sdl/sdl_video.h"
#include "engine/log/log.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

TEST(DeviceReset, MakesTheRendererAndEverySpriteAgainWithTheSamePixels) {
  TempDir dir;
  const std::string png = (dir.path() / "two_halves.png").string();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr) << SDL_GetError();
  SDL_Rect left{0, 0, 4, 4}, right{4, 0, 4, 4};
  SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 230, 40, 20, 255));
  SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 20, 90, 240, 255));
  ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);

  // A window, on SDL's display-less driver unless the run names one (scripts/test.sh does).
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  std::unique_ptr<VideoDevice> device = createSdlVideo({.width = 64, .height = 32, .vsync = false});
  std::shared_ptr<Sprite> sprite = device->loadSprite(png);
  auto frame = [&] {
    device->clear({0, 0, 0, 1});
    device->draw(sprite->texture, {.dest = {0, 0, 64, 32}});
    device->draw(device->whiteTexture(), {.dest = {0, 28, 64, 4}, .color = {0.2f, 1, 0.2f, 1}});
    Pixels p = device->readPixels();
    device->present();
    return p;
  };
  const Pixels before = frame();
  ASSERT_GT(before.at(8, 8).r, 0.8f);  // the picture is there to begin with
  const std::size_t logStart = log::history().size();

  SDL_Event reset{};
  reset.type = SDL_RENDER_DEVICE_RESET;
  ASSERT_GE(SDL_PushEvent(&reset), 0) << SDL_GetError();
  const Pixels after = frame();

  bool remade = false;
  for (std::size_t i = logStart; i < log::history().size(); ++i)
    remade = remade || log::history()[i].text.find("the renderer is made again with 1 pictures") != std::string::npos;
  EXPECT_TRUE(remade);
  EXPECT_EQ(after.rgba, before.rgba);
  SDL_FlushEvent(SDL_RENDER_DEVICE_RESET);
}

}  // namespace
}  // namespace sg::test
