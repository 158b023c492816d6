// scenario_pointer_commands.cpp — the scenario's pointer and key commands (tap, press, move,
// release, drag, sweep, key, finger). They feed the same Input calls the SDL backend does, one
// step a frame, so a scenario presses exactly what a finger would. `tap` and the others play
// the mouse; `finger N ...` plays one finger of a touch screen, several at once if need be.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/reflect/field_traits.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/scenario/scenario_commands.h"
#include "engine/scenario/scenario_number.h"
#include "engine/ui/rect_transform.h"

namespace sg {

namespace {

constexpr double kMoveSeconds = 0.3;   // `move` and each leg of `sweep`
constexpr double kDragSeconds = 0.5;
constexpr double kSweepStaySeconds = 1.5;

std::optional<std::string> checkTarget(const std::string& word, const char* what) {
  if (!word.empty() && (word[0] == '@' || word[0] == '#')) return std::nullopt;
  auto comma = word.find(',');
  if (comma != std::string::npos && readScenarioNumber(word.substr(0, comma), kScenarioPixels) &&
      readScenarioNumber(word.substr(comma + 1), kScenarioPixels))
    return std::nullopt;
  return std::string(what) + " `" + word + "` is not a target (#Name, @Type.Field or X,Y)";
}

// Frames while nothing new happens to the pointer (a held press keeps dragging).
void stay(ScenarioContext& ctx, double seconds) {
  for (int i = 0, n = ctx.framesFor(seconds); i < n; ++i) ctx.frame();
}

// The pointer glides in a straight line, one step a frame, ending exactly on `to`.
void glide(ScenarioContext& ctx, Vec2 to, double seconds) {
  Input& in = Input::current();
  Vec2 from = in.pointerPosition();
  int n = std::max(1, ctx.framesFor(seconds));
  for (int i = 1; i <= n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n);
    in.feedPointerMove(i == n ? to : Vec2{lerp(from.x, to.x, t), lerp(from.y, to.y, t)});
    ctx.frame();
  }
}

void pressAt(ScenarioContext& ctx, Vec2 at) {
  Input::current().feedPointerMove(at);
  Input::current().feedPointerDown(at);
  ctx.frame();
}

void releaseHere(ScenarioContext& ctx) {
  Input::current().feedPointerUp(Input::current().pointerPosition());
  ctx.frame();
}

// `drag FROM TO [S] [hold H]`: the seconds and the hold, read-time checked.
struct DragTimes {
  double seconds = kDragSeconds, hold = 0;
};
std::optional<std::string> readDragTimes(const std::vector<std::string>& a, DragTimes& out) {
  std::size_t i = 2;
  if (i < a.size() && a[i] != "hold") {
    if (auto bad = checkSeconds(a[i], "the drag time")) return bad;
    out.seconds = scenarioNumber(a[i++], {0, kMaxScenarioSeconds});
  }
  if (i < a.size()) {
    if (a[i] != "hold" || i + 2 != a.size()) return std::string("usage: drag FROM TO [S] [hold H]");
    if (auto bad = checkSeconds(a[i + 1], "the hold")) return bad;
    out.hold = scenarioNumber(a[i + 1], {0, kMaxScenarioSeconds});
  }
  return std::nullopt;
}

// `sweep TOOL LIST [S] [via PART]`
struct SweepArgs {
  double stay = kSweepStaySeconds;
  std::string part;  // empty: the tool itself
};
std::optional<std::string> readSweepArgs(const std::vector<std::string>& a, SweepArgs& out) {
  if (a[1].empty() || a[1][0] != '@') return "the list `" + a[1] + "` must be a list field (@Type.Field)";
  std::size_t i = 2;
  if (i < a.size() && a[i] != "via") {
    if (auto bad = checkSeconds(a[i], "the stay on each object")) return bad;
    out.stay = scenarioNumber(a[i++], {0, kMaxScenarioSeconds});
  }
  if (i < a.size()) {
    if (a[i] != "via" || i + 2 != a.size()) return std::string("usage: sweep TOOL LIST [S] [via PART]");
    if (a[i + 1].empty() || (a[i + 1][0] != '@' && a[i + 1][0] != '#'))
      return "the part `" + a[i + 1] + "` must be an object (#Name or @Type.Field)";
    out.part = a[i + 1];
  }
  return std::nullopt;
}

// The objects of a list field, in order, as they are when the sweep starts.
std::vector<Ref<GameObject>> listObjects(ScenarioContext& ctx, const std::string& ref) {
  Resolved r = ctx.resolve(ref);
  std::optional<std::size_t> n = (r.field && !r.index && r.property.empty()) ? r.field->count(r.self) : std::nullopt;
  if (!n) throw ScenarioFailure(ref + " is not a list field");
  std::vector<Ref<GameObject>> out;
  for (std::size_t i = 0; i < *n; ++i) out.emplace_back(r.field->object(r.self, i));
  return out;
}

// `finger N down|move|up ...`: which finger and what it does, read-time checked.
constexpr long long kMostFingers = 10;
std::optional<std::string> checkFinger(const std::vector<std::string>& a) {
  if (!readScenarioWhole(a[0], 1, kMostFingers)) return "the finger `" + a[0] + "` must be a number from 1 to 10";
  const std::string& what = a[1];
  if (what == "up") {
    if (a.size() != 2) return std::string("usage: finger N up");
    return std::nullopt;
  }
  if (what != "down" && what != "move") return "the finger's action `" + what + "` must be down, move or up";
  if (a.size() < 3) return "usage: finger N " + what + " TARGET" + (what == "move" ? " [S]" : "");
  if (auto bad = checkTarget(a[2], "the target")) return bad;
  if (what == "down" && a.size() > 3) return std::string("usage: finger N down TARGET");
  if (a.size() > 3) return checkSeconds(a[3], "the move time");
  return std::nullopt;
}

// Where each finger of the scenario is, so `move` glides from there and `up` lifts there.
std::map<long long, Vec2>& fingerPoints() {
  static std::map<long long, Vec2> points;
  return points;
}

void runFinger(ScenarioContext& ctx, const std::vector<std::string>& a) {
  const long long n = *readScenarioWhole(a[0], 1, kMostFingers);
  const FingerId id = n;
  Input& in = Input::current();
  auto& points = fingerPoints();
  const bool down = points.contains(n);
  if (a[1] == "down") {
    if (down) throw ScenarioFailure("finger " + a[0] + " is already down");
    Vec2 at = ctx.screenPoint(a[2]);
    points[n] = at;
    in.feedFingerDown(id, at);
    ctx.frame();
  } else if (a[1] == "move") {
    if (!down) throw ScenarioFailure("finger " + a[0] + " is not down: nothing to move");
    Vec2 from = points[n], to = ctx.screenPoint(a[2]);
    int steps = std::max(1, ctx.framesFor(a.size() > 3 ? scenarioNumber(a[3], {0, kMaxScenarioSeconds}) : kMoveSeconds));
    for (int i = 1; i <= steps; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(steps);
      Vec2 p = i == steps ? to : Vec2{lerp(from.x, to.x, t), lerp(from.y, to.y, t)};
      points[n] = p;
      in.feedFingerMove(id, p);
      ctx.frame();
    }
  } else {
    if (!down) throw ScenarioFailure("finger " + a[0] + " is not down: nothing to lift");
    in.feedFingerUp(id, points[n]);
    points.erase(n);
    ctx.frame();
  }
}

bool registerPointerCommands() {
  using P = ScenarioCommand::Phase;
  auto add = [](ScenarioCommand c) { ScenarioCommands::add(std::move(c)); };

  add({"tap", P::Input, 1, 1, "tap TARGET", [](auto& a) { return checkTarget(a[0], "the target"); },
       [](ScenarioContext& ctx, auto& a) {
         pressAt(ctx, ctx.screenPoint(a[0]));
         releaseHere(ctx);
       }});
  add({"press", P::Input, 1, 1, "press TARGET", [](auto& a) { return checkTarget(a[0], "the target"); },
       [](ScenarioContext& ctx, auto& a) { pressAt(ctx, ctx.screenPoint(a[0])); }});
  add({"move", P::Input, 1, 2, "move TARGET [S]",
       [](auto& a) -> std::optional<std::string> {
         if (auto bad = checkTarget(a[0], "the target")) return bad;
         return a.size() > 1 ? checkSeconds(a[1], "the move time") : std::nullopt;
       },
       [](ScenarioContext& ctx, auto& a) {
         glide(ctx, ctx.screenPoint(a[0]), a.size() > 1 ? scenarioNumber(a[1], {0, kMaxScenarioSeconds}) : kMoveSeconds);
       }});
  add({"release", P::Input, 0, 0, "release", {}, [](ScenarioContext& ctx, auto&) {
         if (!Input::current().pointerHeld()) throw ScenarioFailure("the pointer is not held: nothing to release");
         releaseHere(ctx);
       }});
  add({"drag", P::Input, 2, 5, "drag FROM TO [S] [hold H]",
       [](auto& a) -> std::optional<std::string> {
         if (auto bad = checkTarget(a[0], "FROM")) return bad;
         if (auto bad = checkTarget(a[1], "TO")) return bad;
         DragTimes t;
         return readDragTimes(a, t);
       },
       [](ScenarioContext& ctx, auto& a) {
         DragTimes t;
         readDragTimes(a, t);
         Vec2 from = ctx.screenPoint(a[0]);
         Vec2 to = ctx.screenPoint(a[1]);  // where it is before anything moves
         pressAt(ctx, from);
         glide(ctx, to, t.seconds);
         stay(ctx, t.hold);
         releaseHere(ctx);
       }});
  add({"sweep", P::Input, 2, 5, "sweep TOOL LIST [S] [via PART]",
       [](auto& a) -> std::optional<std::string> {
         if (auto bad = checkTarget(a[0], "the tool")) return bad;
         SweepArgs s;
         return readSweepArgs(a, s);
       },
       [](ScenarioContext& ctx, auto& a) {
         SweepArgs s;
         readSweepArgs(a, s);
         std::vector<Ref<GameObject>> stops = listObjects(ctx, a[1]);
         const std::string& part = s.part.empty() ? a[0] : s.part;
         pressAt(ctx, ctx.screenPoint(a[0]));
         for (auto& stop : stops) {
           GameObject* o = stop.get();
           if (!o || !o->activeInHierarchy()) continue;
           auto over = ScenarioCommands::screenPointOf(*o);
           if (!over) throw ScenarioFailure(a[1] + ": " + o->path() + " has no point on the screen");
           // The part rides with the pointer: move the pointer by what still separates them.
           Vec2 offset = *over - ctx.screenPoint(part);
           glide(ctx, Input::current().pointerPosition() + offset, kMoveSeconds);
           stay(ctx, s.stay);
         }
         releaseHere(ctx);
       }});
  add({"key", P::Input, 1, 1, "key NAME",
       [](auto& a) -> std::optional<std::string> {
         if (keyFromName(a[0])) return std::nullopt;
         return "unknown key `" + a[0] + "` (known: escape, space)";
       },
       [](ScenarioContext& ctx, auto& a) {
         Key key = *keyFromName(a[0]);
         Input::current().feedKeyDown(key);
         ctx.frame();
         Input::current().feedKeyUp(key);
         ctx.frame();
       }});

  add({"finger", P::Input, 2, 4, "finger N down TARGET | finger N move TARGET [S] | finger N up", checkFinger,
       runFinger});

  // World objects: the main camera shows where they are. UI objects are left to the UI.
  ScenarioCommands::addScreenPointProvider([](GameObject& o) -> std::optional<Vec2> {
    if (o.getComponent<RectTransform>()) return std::nullopt;
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    return camera->worldToScreen(o.transform().position()).xy();
  });
  return true;
}

[[maybe_unused]] const bool gPointerCommands = registerPointerCommands();

}  // namespace

}  // namespace sg
