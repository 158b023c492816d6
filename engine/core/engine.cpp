#include "engine/core/engine.h"

#include <stdexcept>

#include "engine/core/asset_library.h"
#include "engine/core/content_index.h"
#include "engine/core/system_registry.h"

#include <algorithm>
#include "engine/log/log.h"
#include "engine/render/layout_area.h"
#include "engine/render/screen.h"

namespace sg {

namespace {
Engine* gEngine = nullptr;
}

Engine& Engine::get() {
  if (!gEngine) throw std::logic_error("no engine is running");
  return *gEngine;
}

Engine* Engine::tryGet() { return gEngine; }

Engine::Engine(EngineOptions options) : options_(std::move(options)), app_(options_.app) {
  if (gEngine) throw std::logic_error("only one engine may run at a time");
  gEngine = this;
  setCurrentWorld(&world_);
  Application::setCurrent(&app_);
  // An engine that cannot start (a missing content index, a damaged build list) leaves no
  // trace behind, so the next one can: the destructor does not run for a half-made engine.
  struct UndoIfThrown {
    bool started = false;
    ~UndoIfThrown() {
      if (started) return;
      Application::setCurrent(nullptr);
      setCurrentWorld(nullptr);
      gEngine = nullptr;
    }
  } undo;
  Time::current() = Time{};
  Random::shared().seed(options_.seed);
  Screen::current() = {options_.screenWidth, options_.screenHeight};
  LayoutArea::reserveBottom(0);  // a new engine starts with the whole screen
  app_.setReachabilityOverride(options_.networkOverride);
  if (options_.headless) app_.setDeviceServices(std::make_unique<HeadlessDeviceServices>());

  // Pictures and sounds are built content, each root with the index the build wrote. A content
  // folder of its own (--content-dir) adds its pictures when it has an index too; the source
  // folder holds only what the art is made from, and scenes, which are read by name.
  auto& assets = AssetLibrary::instance();
  std::vector<std::filesystem::path> roots = options_.generatedContent;
  if (ContentIndex::hasIndex(options_.contentDir)) roots.push_back(options_.contentDir);
  assets.setRoots(roots);
  // The folders scenes name assets from; the backends add the loaders.
  if (!assets.hasKind("sprite")) assets.registerKind("sprite", {"art", ".png", {}});
  if (!assets.hasKind("clip")) assets.registerKind("clip", {"sounds", ".ogg", {}, {".wav"}});

  scenes_ = std::make_unique<SceneManager>(world_, options_.contentDir, SG_SOURCE_DIR "/content");
  if (!options_.dataDir.empty()) store_ = std::make_unique<Store>(options_.dataDir, options_.store);
  if (options_.fixedFrameDelta > 0) clock_ = std::make_unique<SimulatedClock>(options_.fixedFrameDelta);
  else clock_ = std::make_unique<RealClock>();

  app_.onLife([this](AppLife event) { onLife(event); });

  if (options_.withSystems) {
    auto registrations = SystemRegistry::all();
    std::stable_sort(registrations.begin(), registrations.end(), [](auto& a, auto& b) { return a.order < b.order; });
    for (auto& r : registrations)
      if (std::find(options_.skipSystems.begin(), options_.skipSystems.end(), r.name) == options_.skipSystems.end())
        systems_.push_back(r.create(*this));
  }
  undo.started = true;
}

Engine::~Engine() {
  // Scenes end (onDisable, onDestroy) while the systems they talk to still exist.
  scenes_.reset();
  // The persistent scene is taken out of the world separately, also while the systems still exist.
  world_.uninstall(world_.persistentScene());
  systems_.clear();
  world_.scheduler().clear();
  AssetLibrary::instance().clearCache();
  Application::setCurrent(nullptr);
  setCurrentWorld(nullptr);
  // Cleared last, so that code run by the teardown above can still reach the engine.
  gEngine = nullptr;
}

Store& Engine::store() {
  if (!store_) throw std::logic_error("this engine runs without a data directory, so it has no store");
  return *store_;
}

void Engine::saveNow() {
  if (store_) store_->flush();
}

void Engine::onLife(AppLife event) {
  switch (event) {
    case AppLife::WillEnterBackground:
    case AppLife::Terminating:
      saveNow();
      break;
    case AppLife::LowMemory: {
      std::size_t dropped = AssetLibrary::instance().releaseUnused();
      log::info("low memory: let go of " + std::to_string(dropped) + " assets nothing uses");
      break;
    }
    default:
      break;
  }
  for (auto& s : systems_) World::guard(nullptr, "appLife", [&] { s->appLife(event); });
}

void Engine::frame() {
  Time& t = Time::current();
  const double ticked = std::min(clock_->tick(), Time::kMaxFrameDelta);
  // In the background the game's time stands still; the time spent there is not made up.
  // Saving a refused write again still goes by the clock on the wall.
  const double dt = app_.inBackground() ? 0 : ticked;
  t.unscaledDelta = dt;
  t.scaledDelta = dt * t.timeScale;
  t.realTime += dt;
  t.gameTime += t.scaledDelta;
  ++t.frameCount;

  for (auto& s : systems_) World::guard(nullptr, "beginFrame", [&] { s->beginFrame(); });
  if (store_) saveRetry_.frame(*store_, ticked, [this] { saveNow(); });
  world_.runStarts();

  int steps = accumulator_.advance(t.scaledDelta);
  for (int i = 0; i < steps; ++i) {
    t.inFixedStep = true;
    t.fixedTime += Time::kFixedDelta;
    world_.runFixedUpdates();
    for (auto& s : systems_) World::guard(nullptr, "fixedStep", [&] { s->fixedStep(); });
    t.inFixedStep = false;
  }

  world_.runStarts();
  for (auto& s : systems_) World::guard(nullptr, "beforeUpdate", [&] { s->beforeUpdate(); });
  world_.runUpdates();
  world_.scheduler().tick(t.gameTime, t.realTime, t.frameCount);
  for (auto& s : systems_) World::guard(nullptr, "afterUpdate", [&] { s->afterUpdate(); });
  app_.mainThread().drain([](const std::function<void()>& fn) { World::guard(nullptr, "main-thread callback", fn); });
  for (auto& s : systems_) World::guard(nullptr, "render", [&] { s->render(); });

  world_.flushDestroyed();
  scenes_->applyPending();
  for (auto& s : systems_) World::guard(nullptr, "endFrame", [&] { s->endFrame(); });
}

void Engine::run(double maxSeconds) {
  while (!app_.quitRequested()) {
    frame();
    // The limit counts game time and is checked after a frame, so a run may pass it slightly, and
    // a paused game does not approach it. Zero or less means no limit.
    if (maxSeconds > 0 && Time::current().gameTime >= maxSeconds) break;
  }
}

}  // namespace sg
