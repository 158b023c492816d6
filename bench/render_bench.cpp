// render_bench.cpp — "Render": one frame of 300 sprites, 50 UI images, 10 texts and two
// particle bursts into a 1280x720 offscreen target (software renderer), in ms per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/backends/sdl/sdl_video.h"
#include "engine/core/asset_library.h"
#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_updater.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace sg;

// Puts a root object into the scene, which owns it from then on; the reference is for adding
// components.
GameObject& add(Scene& scene, const std::string& name, Vec3 at = {}) {
  auto o = std::make_unique<GameObject>(name);
  o->transform().setLocalPosition(at);
  return scene.addRoot(std::move(o));
}

// Canvas content has to hang below the canvas object, so the images and texts are added through
// their parent.
GameObject& child(GameObject& parent, const std::string& name) {
  return parent.addChild(std::make_unique<GameObject>(name));
}

void BM_Render(benchmark::State& state) {
  // Only the three systems added below run, which keeps physics, tweens and the rest out of the
  // frame time.
  Engine engine({.fixedFrameDelta = 1.0 / 60.0, .headless = true, .screenWidth = 1280, .screenHeight = 720,
                 .withSystems = false});
  engine.addSystem(std::make_unique<ParticleSystemUpdater>(engine));
  engine.addSystem(std::make_unique<UiSystem>(engine));
  // The real drawing path: every frame drawn, as in a window.
  auto& render = engine.addSystem(std::make_unique<RenderSystem>(
      engine, createSdlVideo({.headless = true, .width = 1280, .height = 720})));
  engine.scenes().replaceActive(std::make_unique<Scene>("RenderBench", 0));
  Scene& scene = *engine.scenes().active();

  add(scene, "Camera").addComponent<Camera>();
  const char* art[] = {"car_red", "star", "bubble"};
  // A grid of 30 columns and 10 rows: sprite 0 sits at (-8, -4.5) and sprite 299 at (7.95, 3.6).
  for (int i = 0; i < 300; ++i) {
    auto& sr = add(scene, "Sprite" + std::to_string(i), {-8.0f + (i % 30) * 0.55f, -4.5f + (i / 30) * 0.9f})
                   .addComponent<SpriteRenderer>();
    sr.sprite = AssetRef<Sprite>(art[i % 3]);
    // Seven layers against three pictures mix the art within each layer: layer 0 holds sprites 0,
    // 7 and 14, which use pictures 0, 1 and 2.
    sr.sortingOrder = i % 7;
    if (i % 10 == 0) sr.color = {1, 0.9f, 0.7f, 0.8f};  // a few tinted, most as drawn
  }
  for (int i = 0; i < 2; ++i) {
    auto& ps = add(scene, "Burst" + std::to_string(i), {-3.0f + 6 * i, 0}).addComponent<ParticleSystem>();
    ps.looping = true;
    ps.duration = 1;
    ps.bursts = {{0, 120}};
    // Shorter than the one-second loop, so a burst has died out before the next one and particles
    // do not pile up however long the run lasts. The load therefore varies over a cycle of 60
    // frames, which the mean evens out.
    ps.startLifetime = {0.9f};
    ps.spreadAngle = 360;
    ps.startSize = {0.3f};
  }
  GameObject& canvas = add(scene, "Canvas");
  canvas.addComponent<Canvas>();
  for (int i = 0; i < 50; ++i) {
    GameObject& o = child(canvas, "Image" + std::to_string(i));
    auto& rt = o.addComponent<RectTransform>();
    // Ten columns and five rows, 200 apart from (-900, -400) to (900, 400); at 160 wide the images
    // do not overlap.
    rt.anchoredPosition = {-900.0f + (i % 10) * 200, -400.0f + (i / 10) * 200};
    rt.sizeDelta = {160, 160};
    auto& img = o.addComponent<Image>();
    if (i % 2) img.sprite = AssetRef<Sprite>("star");
    // Ten images are partly filled. Of these the even ones, such as 10, have no sprite and the odd
    // ones, such as 5, show the star, so both kinds are drawn filled.
    img.filled = i % 5 == 0;
    img.fillAmount = 0.6f;
  }
  for (int i = 0; i < 10; ++i) {
    GameObject& o = child(canvas, "Text" + std::to_string(i));
    o.addComponent<RectTransform>().anchoredPosition = {-700.0f + i * 150, 450};
    o.getComponent<RectTransform>()->sizeDelta = {300, 100};
    // Each label differs in its digit, so the ten texts are ten different strings.
    o.addComponent<Text>().text = "Star " + std::to_string(i);
  }
  engine.frame();  // textures and texts load once
  // Without the art the sprites would have no pictures to draw and the figure would be far too
  // low, so the run stops before the timed loop.
  if (!AssetLibrary::instance().locate("sprite", "car_red")) {
    state.SkipWithError("the art is not rasterised: build the `art` target first");
    return;
  }
  (void)render;

  double ms = 0;
  long frames = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engine.frame();
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ++frames;
  }
  // The mean of the hand-timed frames, with a zero count kept out of the division.
  state.counters["figure"] = frames ? ms / frames : 0;
  state.SetLabel("ms/frame");
}
// The library picks the iteration count to fill two seconds and may call the function more than
// once, each time with a new engine and scene.
BENCHMARK(BM_Render)->Name("Render")->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
