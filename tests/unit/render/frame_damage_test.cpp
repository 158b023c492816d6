// An offscreen frame drawn again only where it changed is the frame drawn afresh: the regions
// cover every draw that moved, changed, came or went (and no more where a particle is born
// early in the list), they never overlap, a part of a picture SDL stretches is drawn whole or
// not at all, and frame after frame a scene with a moving sprite,
// one that comes and goes, a fade, a pulse under a still veil and a held, moving tool reads
// back exactly as a target that draws it once from nothing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl/frame_damage.h"
#include "engine/render/sprite_renderer.h"
#include "tests/unit/render/render_fixture.h"

namespace sg {
namespace {

FrameDraw at(const std::shared_ptr<void>& texture, float x, float y, float w = 10, float h = 10) {
  FrameDraw d{texture, {}};
  d.quad.dest = {x, y, w, h};
  return d;
}

// A part of a picture is stretched by SDL: drawn whole or not at all.
bool partOfAPicture(const FrameDraw& d) { return d.quad.source.w < 1 || d.quad.source.h < 1; }

bool covers(const std::vector<SDL_Rect>& regions, int x, int y) {
  for (const SDL_Rect& r : regions)
    if (x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h) return true;
  return false;
}

TEST(FrameDamage, RegionsCoverWhatChangedAndNothingElse) {
  auto a = std::make_shared<int>(1), b = std::make_shared<int>(2), spark = std::make_shared<int>(3);
  const std::vector<FrameDraw> shown{at(a, 0, 0, 200, 100), at(spark, 20, 20), at(b, 150, 60), at(b, 100, 10)};
  EXPECT_TRUE(changedRegions(shown, shown, 200, 100, partOfAPicture).empty());

  struct Case {
    const char* what;
    std::vector<FrameDraw> next;
    std::vector<std::pair<int, int>> redrawn, kept;
  };
  const Case cases[] = {
      {"a sprite moves", {at(a, 0, 0, 200, 100), at(spark, 20, 20), at(b, 160, 70), at(b, 100, 10)},
       {{155, 65}, {165, 75}}, {{105, 15}, {25, 25}, {5, 90}}},
      {"a particle is born first: the later draws still match",
       {at(a, 0, 0, 200, 100), at(spark, 60, 40), at(spark, 20, 20), at(b, 150, 60), at(b, 100, 10)},
       {{65, 45}}, {{25, 25}, {155, 65}, {105, 15}}},
      {"a particle is gone", {at(a, 0, 0, 200, 100), at(b, 150, 60), at(b, 100, 10)}, {{25, 25}}, {{155, 65}, {105, 15}}},
      {"the backdrop's tint changes: all of it", [&] {
         auto d = shown;
         d[0].quad.color.g = 0.5f;
         return d;
       }(), {{5, 5}, {195, 95}}, {}},
      {"a picture is drawn in another's place", {at(a, 0, 0, 200, 100), at(spark, 20, 20), at(a, 150, 60), at(b, 100, 10)},
       {{155, 65}}, {{105, 15}, {25, 25}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<SDL_Rect> regions = changedRegions(shown, c.next, 200, 100, partOfAPicture);
    for (auto [x, y] : c.redrawn) EXPECT_TRUE(covers(regions, x, y)) << x << "," << y << " is not drawn again";
    for (auto [x, y] : c.kept) EXPECT_FALSE(covers(regions, x, y)) << x << "," << y << " is drawn again";
    for (std::size_t i = 0; i < regions.size(); ++i)
      for (std::size_t j = i + 1; j < regions.size(); ++j) EXPECT_FALSE(SDL_HasIntersection(&regions[i], &regions[j]));
  }
}

TEST(FrameDamage, APartOfAPictureARegionCutsIsDrawnWhole) {
  auto backdrop = std::make_shared<int>(1), bar = std::make_shared<int>(2), spark = std::make_shared<int>(3);
  FrameDraw filled = at(bar, 20, 40, 120, 20);
  filled.quad.source.w = 0.37f;  // a bar filled a little over a third: SDL stretches that part
  const std::vector<FrameDraw> shown{at(backdrop, 0, 0, 200, 100), filled, at(spark, 130, 45)};
  const std::vector<FrameDraw> next{at(backdrop, 0, 0, 200, 100), filled, at(spark, 135, 45)};
  std::vector<SDL_Rect> regions = changedRegions(shown, next, 200, 100, partOfAPicture);
  EXPECT_TRUE(covers(regions, 21, 41));
  EXPECT_TRUE(covers(regions, 139, 59));
  EXPECT_FALSE(covers(regions, 10, 10));
}

TEST(FrameDamage, ATurnedDrawReachesAsFarAsItsCornersSweep) {
  TextureDraw q;
  q.dest = {100, 100, 40, 10};
  q.pivot = {0, 5};
  q.angleDeg = 90;
  SDL_Rect r = footprint(q, 400, 400);
  // Turned a quarter about its left end, it hangs 40 pixels below (or above) the pivot.
  for (auto [x, y] : {std::pair{100, 144}, {100, 66}, {139, 105}}) {
    SDL_Point p{x, y};
    EXPECT_TRUE(SDL_PointInRect(&p, &r)) << x << "," << y;
  }
  q.dest = {-50, -50, 20, 20};
  q.angleDeg = 0;
  EXPECT_TRUE(SDL_RectEmpty(&(r = footprint(q, 400, 400))));
}

}  // namespace

namespace test {
namespace {

class FrameDamageDrawing : public RenderTest {
 protected:
  void SetUp() override {
    writePng("opaque", 40, 30, {1, 0.5f, 0, 1}, {0, 0.4f, 1, 1});
    writePng("glass", 24, 24, {1, 1, 1, 0.5f}, {0, 1, 0, 0.25f});
    writePng("tool", 30, 20, {0.9f, 0.2f, 0.1f, 1}, {0.1f, 0.3f, 0.9f, 0.6f});
    writePng("lamp", 30, 20, {1, 0.9f, 0.3f, 1}, {0.3f, 0.9f, 0.6f, 0.7f});
    writePng("bubble", 24, 24, {0.6f, 0.8f, 1, 0.6f}, {1, 1, 1, 0.3f});
    writePng("dim", 8, 8, {1, 1, 1, 1});
  }
  // The scene after `frameCount` frames, read back from a target drawn every frame
  // (drawEvery unset) or drawn only now, from nothing (0).
  Pixels after(int frameCount, std::optional<int> drawEvery) {
    start(96, 64, drawEvery);
    openJson(R"({ "objects": [
      { "name": "Cam", "tag": "MainCamera", "components": [ { "type": "Camera", "orthographicSize": 0.32 } ] },
      { "name": "Backdrop", "scale": [2.7, 2.3, 1], "components": [ { "type": "SpriteRenderer", "sprite": "opaque" } ] },
      { "name": "Pulse", "position": [-0.2, 0.1, 0], "components": [
        { "type": "SpriteRenderer", "sprite": "bubble", "sortingOrder": 1 } ] },
      { "name": "Mover", "position": [0.1, 0.22, 0], "scale": [0.5, 0.5, 1], "components": [
        { "type": "SpriteRenderer", "sprite": "opaque", "sortingOrder": 2 } ] },
      { "name": "Blinker", "position": [0.3, 0.15, 0], "components": [
        { "type": "SpriteRenderer", "sprite": "glass", "sortingOrder": 3 } ] },
      { "name": "Veil", "scale": [12, 8, 1], "components": [
        { "type": "SpriteRenderer", "sprite": "dim", "color": [0.1, 0.1, 0.2, 0.5], "sortingOrder": 4 } ] },
      { "name": "Fading", "position": [-0.35, -0.24, 0], "components": [
        { "type": "SpriteRenderer", "sprite": "lamp", "color": [0.55, 0.6, 0.85, 1], "sortingOrder": 5 } ] },
      { "name": "Held", "position": [-0.1, 0.05, 0], "rotation": [0, 0, 10], "components": [
        { "type": "SpriteRenderer", "sprite": "tool", "sortingOrder": 6 } ] } ] })");
    Scene& scene = *engine_->scenes().active();
    GameObject &pulse = *scene.findByPath("Pulse"), &mover = *scene.findByPath("Mover"),
               &blinker = *scene.findByPath("Blinker"), &held = *scene.findByPath("Held");
    auto& fading = *scene.findByPath("Fading")->getComponent<SpriteRenderer>();
    for (int i = 0; i < frameCount; ++i) {
      // The pulse grows and shrinks, the mover crosses, the blinker comes and goes, the fade
      // darkens, and the held tool keeps its angle while it moves and then turns.
      float s = 1 + 0.1f * static_cast<float>(i % 4);
      pulse.transform().setLocalScale({s, s, 1});
      mover.transform().setPosition({-0.4f + 0.07f * static_cast<float>(i), 0.22f, 0});
      blinker.setActive(i % 3 != 0);
      fading.color.a = 1 - 0.08f * static_cast<float>(i);
      held.transform().setPosition({-0.1f + 0.02f * static_cast<float>(i / 2), 0.05f, 0});
      if (i > 6) held.transform().setLocalEulerAngles({0, 0, 10.0f + 5 * static_cast<float>(i)});
      frames();
    }
    // Drawn every frame: the frame the loop drew, as it stands. Drawn now: drawn afresh.
    return drawEvery ? render_->readFrame() : render_->device().readPixels();
  }
};

TEST_F(FrameDamageDrawing, EachFrameIsTheFrameDrawnAfresh) {
  for (int frameCount : {1, 2, 3, 5, 8, 11}) {
    SCOPED_TRACE("after " + std::to_string(frameCount) + " frames");
    Pixels everyFrame = after(frameCount, std::nullopt);
    Pixels afresh = after(frameCount, 0);
    ASSERT_EQ(everyFrame.rgba.size(), afresh.rgba.size());
    int differing = 0;
    for (int y = 0; y < afresh.height; ++y)
      for (int x = 0; x < afresh.width; ++x)
        if (!sameColor(afresh.at(x, y), everyFrame.at(x, y), 0.5f / 255) && ++differing <= 5)
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << sameColor(afresh.at(x, y), everyFrame.at(x, y), 0).message();
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace test
}  // namespace sg
