#include "bench/station_frame.h"

#include <chrono>

#include "bench/measured.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/backends/sdl/sdl_audio.h"
#include "engine/backends/sdl/sdl_video.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/state/game_manager.h"

namespace sg::bench {

namespace {
// A component that does nothing: what many live objects of a big scene amount to each frame.
class Idle final : public Component {};
}  // namespace

void measureStationFrame(benchmark::State& state, const StationFrame& run, Drawing drawing) {
  log::init({.toStderr = false});
  GameManager::Instance().CarMoodselection = run.category;
  GameManager::Instance().carSelection = run.vehicle;
  EngineOptions options{.fixedFrameDelta = 1.0 / 60.0, .headless = true, .mute = true,
                         .audioDevice = [] { return createSdlAudio({.headless = true}); }};
  if (drawing == Drawing::Window) {
    // A real window's renderer and texture path (under Xvfb in the test run), not vsynced.
    options.videoDevice = [] { return createSdlVideo({.headless = false, .vsync = false}); };
  } else if (drawing == Drawing::Offscreen) {
    options.videoDevice = [] { return createSdlVideo({.headless = true}); };  // every frame, as in a window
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
  auto screen = [&](Vec3 w) { return camera.worldToScreen(w).xy(); };
  Input::current().feedPointerDown(screen(tool.transform().position()));
  engine.frame();

  long n = 0;
  // Warm-up: the tool's first contacts, its first sounds and the first pictures at their
  // drawn sizes happen once; the figure is the frame that follows them.
  for (int i = 0; i < 30; ++i, ++n) {
    Input::current().feedPointerMove(screen(run.pointerAt(n)));
    engine.frame();
  }
  double totalMs = 0;
  long measured = 0;
  for (auto _ : state) {
    Input::current().feedPointerMove(screen(run.pointerAt(n)));
    auto start = std::chrono::steady_clock::now();
    measuredFrame(engine);
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++n;
    ++measured;
  }
  if (!run.didWork()) state.SkipWithError(run.idleMessage);
  state.counters["figure"] = totalMs / static_cast<double>(measured ? measured : 1);
  state.SetLabel("ms/frame");
}

}  // namespace sg::bench
