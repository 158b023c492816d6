/*
 * Feeds the engine a seeded stream of pointer, key and waiting events, scene by scene, and tallies
 * what the clock and the log show. run() works through the build list and spends a share of the
 * events in each scene it opens; event() picks an action, which feeds input and then calls frame()
 * so that the engine sees it. At the end collectErrors() reads the log lines added since the
 * start. All choices draw from one generator, so an added or reordered draw changes every event
 * after it.
 */
#include "engine/scenario/monkey.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <sstream>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/field_traits.h"
#include "engine/scenario/scenario_commands.h"

namespace sg {

namespace {

// Good for one run: the report and the generator carry on from where they stand, so runMonkey()
// makes a new one for each call.
class Monkey {
 public:
  Monkey(Engine& engine, const MonkeyOptions& options) : engine_(engine), random_(options.seed), options_(options) {}

  MonkeyReport run() {
    // Marks where the log stands, so that errors from before the run are not counted.
    logStart_ = log::history().size();
    const auto entries = engine_.scenes().buildList().entries();
    if (entries.empty()) return report_;
    // With 1000 events over 3 scenes the share is 333 and the last scene takes 334. With 2 events
    // over 5 scenes the share is raised from 0 to 1, and the loop ends once both are spent.
    long perScene = std::max<long>(1, options_.events / static_cast<long>(entries.size()));
    for (std::size_t s = 0; s < entries.size() && report_.events < options_.events && !report_.quit; ++s) {
      release();
      if (!engine_.scenes().open(entries[s].index)) continue;
      frame();
      // The scene is checked after a frame has run, since success from open() is not taken as
      // proof that it became active.
      if (engine_.scenes().activeIndex() != entries[s].index) {
        ++report_.scenesNotOpened;
        continue;
      }
      ++report_.scenes;
      // The last scene takes what division left over.
      long quota = s + 1 == entries.size() ? options_.events - report_.events : perScene;
      for (long i = 0; i < quota && !report_.quit; ++i) event();
    }
    release();
    collectErrors();
    return report_;
  }

 private:
  void event() {
    ++report_.events;
    std::uniform_int_distribution<int> pick(0, 99);
    // Out of 100 rolls, 25 tap a random point, 25 tap an object, 15 drag between points, 10 drag
    // between objects, 8 sweep over 3 to 6 objects, 5 press Escape and 12 wait for 1 to 30 frames.
    int roll = pick(random_);
    if (roll < 25) tap(randomPoint());
    else if (roll < 50) tap(objectPoint());
    else if (roll < 65) drag({randomPoint(), randomPoint()});
    else if (roll < 75) drag({objectPoint(), objectPoint()});
    else if (roll < 83) {
      std::vector<Vec2> path;
      for (int n = std::uniform_int_distribution<int>(3, 6)(random_); n > 0; --n) path.push_back(objectPoint());
      drag(path);
    } else if (roll < 88) {
      Input::current().feedKeyDown(Key::Escape);
      frame();
      Input::current().feedKeyUp(Key::Escape);
      frame();
    } else {
      for (int n = std::uniform_int_distribution<int>(1, 30)(random_); n > 0; --n) frame();
    }
  }

  Vec2 randomPoint() {
    const auto& o = engine_.options();
    // Braces evaluate left to right, so x is drawn before y and a seed gives the same point.
    return {std::uniform_real_distribution<float>(0, static_cast<float>(o.screenWidth))(random_),
            std::uniform_real_distribution<float>(0, static_cast<float>(o.screenHeight))(random_)};
  }

  // The screen point of a random active object that has one (its pivot or UI centre).
  Vec2 objectPoint() {
    std::vector<Ref<GameObject>> objects;
    if (Scene* scene = engine_.scenes().active())
      scene->visit([&](GameObject& o) {
        if (o.activeInHierarchy()) objects.emplace_back(&o);
      });
    engine_.world().persistentScene().visit([&](GameObject& o) {
      if (o.activeInHierarchy()) objects.emplace_back(&o);
    });
    // A picked object may have no screen point, so up to 8 picks are made before settling for a
    // random point.
    for (int tries = 0; tries < 8 && !objects.empty(); ++tries) {
      auto& ref = objects.at(std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(random_));
      if (GameObject* o = ref.get())
        if (auto point = ScenarioCommands::screenPointOf(*o)) return *point;
    }
    return randomPoint();
  }

  void tap(Vec2 at) {
    // The pointer moves first so that the press lands where it already is. The frame between down
    // and up lets the game see them apart.
    Input::current().feedPointerMove(at);
    Input::current().feedPointerDown(at);
    frame();
    Input::current().feedPointerUp(at);
    frame();
  }

  // Press at the first point, glide through the others a few frames each, release.
  void drag(const std::vector<Vec2>& path) {
    // The path needs at least one point, as its front is read unchecked.
    Input& in = Input::current();
    in.feedPointerMove(path.front());
    in.feedPointerDown(path.front());
    pressed_ = true;
    frame();
    for (std::size_t i = 1; i < path.size(); ++i) {
      Vec2 from = path[i - 1], to = path[i];
      int steps = std::uniform_int_distribution<int>(2, 8)(random_);
      for (int k = 1; k <= steps; ++k) {
        // k starts at 1 because the pointer is already at `from`: 4 steps give 0.25, 0.5, 0.75 and
        // 1.
        float t = static_cast<float>(k) / static_cast<float>(steps);
        in.feedPointerMove({lerp(from.x, to.x, t), lerp(from.y, to.y, t)});
        frame();
      }
    }
    release();
  }

  void release() {
    // Only drag() sets pressed_, so calling this between scenes or at the end costs no frame when
    // nothing is held.
    if (!pressed_) return;
    pressed_ = false;
    Input::current().feedPointerUp(Input::current().pointerPosition());
    frame();
  }

  void frame() {
    // Once the game has asked to quit the engine is not run again; an action under way still feeds
    // its input, and the loops in run() then stop.
    if (engine_.app().quitRequested()) {
      report_.quit = true;
      return;
    }
    auto begin = std::chrono::steady_clock::now();
    engine_.frame();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    ++report_.frames;
    // A tie keeps the earlier scene. The name is read after the frame, so a frame that switches
    // scenes counts for the one then active.
    if (ms > report_.slowestFrameMs) {
      report_.slowestFrameMs = ms;
      report_.slowestFrameScene = engine_.scenes().activeName();
    }
  }

  void collectErrors() {
    const auto& lines = log::history();
    for (std::size_t i = logStart_; i < lines.size(); ++i) {
      if (lines[i].level != log::Line::Level::Error) continue;
      ++report_.errorLines;
      if (lines[i].text.starts_with("exception in ")) ++report_.exceptions;
      // Lines that differ only in numbers (times, positions) count as one.
      std::string key;
      // "at 12.5" and "at 47.3" both become "at ##.#"; text past 200 characters is ignored.
      for (char c : lines[i].text.substr(0, 200)) key += (c >= '0' && c <= '9') ? '#' : c;
      ++report_.errors[key];
    }
  }

  Engine& engine_;
  std::mt19937 random_;
  MonkeyOptions options_;
  MonkeyReport report_;
  std::size_t logStart_ = 0;
  bool pressed_ = false;
};

}  // namespace

MonkeyReport runMonkey(Engine& engine, const MonkeyOptions& options) { return Monkey(engine, options).run(); }

// Scenes that did not open, the slowest scene's name and an early quit are mentioned only when
// there is something to tell. Error lines follow in the map's alphabetical order.
std::string describe(const MonkeyReport& r) {
  std::ostringstream out;
  out << "monkey: " << r.events << " events, " << r.frames << " frames over " << r.scenes << " scenes";
  if (r.scenesNotOpened) out << " (" << r.scenesNotOpened << " listed scenes did not open)";
  out << "; " << r.exceptions << " callback exceptions, " << r.errorLines << " error lines (" << r.errors.size()
      << " distinct); slowest frame " << formatNumber(r.slowestFrameMs) << " ms";
  if (!r.slowestFrameScene.empty()) out << " in \"" << r.slowestFrameScene << "\"";
  if (r.quit) out << "; the game quit before the end";
  out << "\n";
  for (auto& [text, count] : r.errors) out << "monkey: error x" << count << ": " << text << "\n";
  return out.str();
}

}  // namespace sg
