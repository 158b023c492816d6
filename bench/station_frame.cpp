#include "bench/station_frame.h"

#include <chrono>

#include "bench/measured.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/backends/sdl/sdl_audio.h"
#include "engine/backends/sdl/sdl_video.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/state/game_manager.h"

namespace sg::bench {

namespace {
// A component that does nothing: what many live objects of a big scene amount to each frame.
class Idle final : public Component {};

template <class F>
void forEachLayer(const std::vector<Ref<GameObject>>& layers, F f) {
  for (const Ref<GameObject>& layer : layers)
    if (GameObject* o = layer.get())
      if (auto* sprite = o->getComponent<SpriteRenderer>()) f(*sprite);
}
}  // namespace

float layersLeft(const std::vector<Ref<GameObject>>& layers) {
  float sum = 0;
  forEachLayer(layers, [&](SpriteRenderer& s) { sum += s.color.a; });
  return sum;
}

void renewLayers(const std::vector<Ref<GameObject>>& layers) {
  forEachLayer(layers, [](SpriteRenderer& s) {
    if (s.color.a < 0.3f) s.color.a = 1;
  });
}

void measureStationFrame(benchmark::State& state, const StationFrame& run, Drawing drawing) {
  log::init({.toStderr = false});
  GameManager::Instance().CarMoodselection = run.category;
  GameManager::Instance().carSelection = run.vehicle;
  EngineOptions options{.fixedFrameDelta = 1.0 / 60.0, .headless = true, .mute = true,
                        .screenWidth = run.screenWidth, .screenHeight = run.screenHeight};
  options.audioDevice = [] { return createSdlAudio({.headless = true}); };
  const int w = run.screenWidth, h = run.screenHeight;
  if (drawing == Drawing::Window) {
    // A real window's renderer and texture path (under Xvfb in the test run), not vsynced.
    options.videoDevice = [w, h] { return createSdlVideo({.headless = false, .width = w, .height = h, .vsync = false}); };
  } else if (drawing == Drawing::Offscreen) {
    // Every frame, as in a window.
    options.videoDevice = [w, h] { return createSdlVideo({.headless = true, .width = w, .height = h}); };
  } else {
    options.skipSystems = {"RenderSystem"};
  }
  std::unique_ptr<Engine> made;
  try {
    made = std::make_unique<Engine>(options);
  } catch (const std::exception& e) {
    state.SkipWithError((std::string("the engine cannot start (a window needs a display: xvfb-run): ") + e.what()).c_str());
    return;
  }
  Engine& engine = *made;
  engine.scenes().readBuildList();
  if (!engine.scenes().open(run.scene)) {
    state.SkipWithError(("the scene " + run.scene + " is not in the build list").c_str());
    return;
  }
  engine.scenes().applyPending();
  preloadSounds(engine);
  for (int i = 0; i < run.idleObjects; ++i)
    engine.scenes().active()->addRoot(std::make_unique<GameObject>("Idle" + std::to_string(i))).addComponent<Idle>();
  for (int i = 0; i < run.settleFrames; ++i) engine.frame();
  GameObject& tool = run.startStage();
  for (int i = 0; i < 40; ++i) engine.frame();  // the tool slides in
  Camera& camera = *Camera::main();
  auto screen = [&](Vec3 world) { return camera.worldToScreen(world).xy(); };
  Input::current().feedPointerDown(screen(tool.transform().position()));
  engine.frame();

  long n = 0;
  // Warm-up: the tool's first contacts, its first sounds and the first pictures at their
  // drawn sizes happen once; the figure is the frame that follows them.
  for (int i = 0; i < 30; ++i, ++n) {
    run.renewWork();
    Input::current().feedPointerMove(screen(run.pointerAt(n)));
    engine.frame();
  }
  double totalMs = 0;
  long measured = 0, working = 0;
  for (auto _ : state) {
    run.renewWork();
    Input::current().feedPointerMove(screen(run.pointerAt(n)));
    float before = run.workLeft();
    auto start = std::chrono::steady_clock::now();
    measuredFrame(engine);
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (run.workLeft() < before) ++working;
    ++n;
    ++measured;
  }
  // Three frames in four at least must be at work (at 60 frames a second and 50 physics steps,
  // one frame in six has no step to work in; an idle station, as these figures measured
  // before, has none).
  if (working * 4 < measured * 3) {
    std::string why = std::string(run.idleMessage) + " (at work in " + std::to_string(working) + " of " +
                      std::to_string(measured) + " frames)";
    return state.SkipWithError(why.c_str());
  }
  state.counters["working frames"] = static_cast<double>(working);
  double perFrame = totalMs / static_cast<double>(measured ? measured : 1);
  if (drawing == Drawing::None) {
    state.counters["figure"] = perFrame * 1000.0;
    state.SetLabel("us/frame");
  } else {
    state.counters["figure"] = perFrame;
    state.SetLabel("ms/frame");
  }
}

}  // namespace sg::bench
