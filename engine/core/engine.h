// engine.h — the running engine: time, the world of objects, scenes, the store, the
// application services and the systems, stepped one frame at a time.
//
// Frame order: begin (input) → starts → fixed steps (fixedUpdate, physics, contacts; capped)
// → starts → before-update (pointer) → update → delayed calls and routines → after-update
// (tweens, animation, particles) → main-thread queue → render → destroys → scene change → end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/engine_system.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/save_retry.h"
#include "engine/store/store.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"

namespace sg {

class AudioDevice;
class VideoDevice;

struct EngineOptions {
  std::filesystem::path contentDir = SG_SOURCE_DIR "/content";
  // Searched for assets before contentDir: where the build writes rasterised art and sounds.
  std::vector<std::filesystem::path> generatedContent = {SG_BUILD_DIR "/content"};
  std::filesystem::path dataDir;                 // empty: no store (tests that need none)
  StoreOptions store = {};
  double fixedFrameDelta = 0;                    // > 0: simulated clock stepping by this
  std::uint32_t seed = 5489u;
  bool headless = false;
  bool mute = false;
  int screenWidth = 1280, screenHeight = 720;
  bool fullscreen = false;
  // Creates the registered systems (input, physics, rendering...). Unit tests of the core
  // alone may leave them out.
  bool withSystems = true;
  // Registered systems left out by class name ("RenderSystem"), e.g. to time a frame without drawing.
  std::vector<std::string> skipSystems;
  // Makes the render system's video device (a window, or an offscreen target): the
  // executable chooses it, tests and benchmarks pass their own. Needed when the render
  // system runs.
  std::function<std::unique_ptr<VideoDevice>()> videoDevice;
  // Makes the audio system's device (SDL2_mixer, or a silent one), chosen the same way.
  // Needed when the audio system runs.
  std::function<std::unique_ptr<AudioDevice>()> audioDevice;
  std::optional<bool> networkOverride;
  AppSettings app = {};
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // The running engine; throws when there is none.
  static Engine& get();
  static Engine* tryGet();

  const EngineOptions& options() const { return options_; }
  World& world() { return world_; }
  SceneManager& scenes() { return *scenes_; }
  // Null once the engine is ending and the scenes are gone (kept objects end after them).
  SceneManager* tryScenes() { return scenes_.get(); }
  Application& app() { return app_; }
  // Throws when the engine runs without a data directory.
  Store& store();
  bool hasStore() const { return store_ != nullptr; }
  Time& time() { return Time::current(); }
  Clock& clock() { return *clock_; }

  template <class S>
  S& addSystem(std::unique_ptr<S> system) {
    S& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class S>
  S* system() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<S*>(s.get())) return t;
    return nullptr;
  }

  // Saves every write still waiting for the disk, now: what the retry timer and a lost focus
  // call, and what leaving for the background or a hidden page should call. Nothing without
  // a store.
  void saveNow();

  // One whole frame with the clock's next delta.
  void frame();
  // Runs frames until quit, or until maxSeconds of game time have passed (0: no limit).
  void run(double maxSeconds = 0);

 private:
  // Background: the clock stands still and what is waiting is saved, since a phone may end
  // the app there without another word. Low memory: what can be read again is let go.
  void onLife(AppLife event);

  EngineOptions options_;
  Application app_;
  World world_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Store> store_;
  SaveRetry saveRetry_;
  std::unique_ptr<Clock> clock_;
  FixedStepAccumulator accumulator_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
};

// Short forms for behaviours.
inline World& world() { return Engine::get().world(); }
inline Time& gameTime() { return Time::current(); }
inline void destroy(GameObject& o) { Engine::get().world().destroy(o); }
inline void destroy(Component& c) { Engine::get().world().destroy(c); }
template <class T>
T* findObjectOfType(bool includeInactive = false) {
  return Engine::get().world().findComponent<T>(includeInactive);
}

}  // namespace sg
