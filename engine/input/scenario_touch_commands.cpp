// scenario_touch_commands.cpp — `print-touch TARGET` writes the object's touch rectangle in
// window pixels; `expect-touch TARGET FRACTION` checks that each side of it is at least that
// fraction of the screen's height and, while the object is the one to touch, that a press
// just inside each corner reaches it. The screen-shape tests measure every tool and button.
#include <cmath>
#include <iostream>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_area.h"
#include "engine/render/screen.h"
#include "engine/scenario/scenario_commands.h"
#include "engine/scenario/scenario_number.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

namespace sg {

namespace {

std::optional<std::string> checkObject(const std::string& word) {
  if (word.empty() || (word[0] != '@' && word[0] != '#')) return "`" + word + "` is not an object (#Name or @Type.Field)";
  return std::nullopt;
}

GameObject& objectOf(ScenarioContext& ctx, const std::string& ref) {
  GameObject* o = ctx.resolve(ref).targetObject();
  if (!o) throw ScenarioFailure(ref + " names no object");
  return *o;
}

ScreenRect rectOf(GameObject& o, const std::string& ref) {
  auto rect = touchRect(o);
  if (!rect) throw ScenarioFailure(ref + " (" + o.path() + ") has no touch area: no UI rectangle and no active collider");
  return *rect;
}

std::string describe(const ScreenRect& r) {
  std::ostringstream s;
  s << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.w) << "x" << std::lround(r.h);
  return s.str();
}

// Whether a press at `p` reaches `o`: its button for UI, else the object the world picks.
bool pressReaches(GameObject& o, Vec2 p) {
  if (auto* button = o.getComponent<Button>()) return UiSystem::buttonAt(p) == button;
  GameObject* picked = InputSystem::pick(p);
  return picked && (picked == &o || touchAreaOwner(*picked) == &o);
}

bool inTurn(GameObject& o) {
  if (auto* button = o.getComponent<Button>()) return button->acceptsPointer();
  return o.activeInHierarchy() && isTouchTurn(o);
}

[[maybe_unused]] const bool gTouchCommands = [] {
  ScenarioCommands::add({"print-touch", ScenarioCommand::Phase::Check, 1, 1, "print-touch TARGET",
                         [](const std::vector<std::string>& a) { return checkObject(a[0]); },
                         [](ScenarioContext& ctx, const std::vector<std::string>& a) {
                           ScreenRect r = rectOf(objectOf(ctx, a[0]), a[0]);
                           std::cout << a[0] << " touch = " << describe(r) << std::endl;
                         }});
  ScenarioCommands::add(
      {"expect-touch", ScenarioCommand::Phase::Check, 2, 2, "expect-touch TARGET FRACTION",
       [](const std::vector<std::string>& a) -> std::optional<std::string> {
         if (auto bad = checkObject(a[0])) return bad;
         if (ScenarioNumberRead f = readScenarioNumber(a[1], {0, 1}); !f || !(f.value > 0))
           return "the fraction `" + a[1] + "` must be a number above 0 and at most 1";
         return std::nullopt;
       },
       [](ScenarioContext& ctx, const std::vector<std::string>& a) {
         GameObject& o = objectOf(ctx, a[0]);
         ScreenRect r = rectOf(o, a[0]);
         float side = static_cast<float>(scenarioNumber(a[1], {0, 1})) * static_cast<float>(Screen::current().height);
         // A pixel's rounding is not a smaller target.
         if (r.w + 0.5f < side || r.h + 0.5f < side)
           throw ScenarioFailure(a[0] + " touch " + describe(r) + " is smaller than " + a[1] +
                                 " of the screen's height (" + std::to_string(std::lround(side)) + " px) on a side");
         if (!inTurn(o)) return;
         const float in = 2;  // just inside the edge
         for (Vec2 p : {Vec2{r.x + in, r.y + in}, Vec2{r.x + r.w - in, r.y + in}, Vec2{r.x + in, r.y + r.h - in},
                        Vec2{r.x + r.w - in, r.y + r.h - in}})
           if (!pressReaches(o, p))
             throw ScenarioFailure(a[0] + " touch " + describe(r) + ": a press at " + std::to_string(std::lround(p.x)) +
                                   "," + std::to_string(std::lround(p.y)) + " does not reach it");
       }});
  return true;
}();

}  // namespace

}  // namespace sg
