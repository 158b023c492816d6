#include "game/access/one_switch.h"

#include <algorithm>
#include <memory>

#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/switch_choice.h"
#include "engine/input/touch_area.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/access/grown_ups_door.h"
#include "game/grownups/grown_ups_settings.h"
#include "game/menus/parent_gate.h"
#include "game/rewards/second_tap.h"
#include "game/tools/work_the_items.h"
#include "platform/ad_network/ad_overlay.h"

namespace sg {

SG_CLASS_WIDE_STATE(OneSwitch) { OneSwitch::instance.reset(); }

SG_REFLECT(OneSwitch) {
  t.field("on", &OneSwitch::on);
  t.property<std::string>("highlighted", [](const OneSwitch& s) { return s.highlighted() ? s.highlighted()->path() : "null"; });
  t.property<std::string>("holding", [](const OneSwitch& s) { return s.holding() ? s.holding()->path() : "null"; });
  t.property<int>("choiceCount", [](const OneSwitch& s) { return s.choiceCount(); });
}

namespace {

[[maybe_unused]] const bool gMadeAfterFirstScene = [] {
  SceneManager::afterFirstSceneLoad([] {
    if (grown_ups::oneSwitchOn()) OneSwitch::apply(true);
  });
  return true;
}();

// Where a choice shows on screen: its UI rectangle, its colliders' box, or its picture's.
std::optional<ScreenRect> choiceRect(GameObject& o) {
  if (auto rect = pictureRect(o)) return rect;
  Camera* camera = Camera::main();
  auto* sprite = o.getComponent<SpriteRenderer>();
  if (!camera || !sprite) return std::nullopt;
  if (auto box = sprite->worldBox()) return camera->boxOnScreen(*box);
  return std::nullopt;
}

// Whether the child could press the choice now: it is usable, and a finger at its centre
// would reach it (not another control over it, as while cards are dealt onto one spot).
bool live(GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  auto rect = choiceRect(o);
  if (!rect) return false;
  if (auto* button = o.getComponent<Button>())
    return button->acceptsPointer() && UiSystem::buttonAt(rect->center()) == button;
  if (auto* work = o.getComponent<WorkTheItems>(); work && work->working()) return false;
  if (!isTouchTurn(o)) return false;
  // Controls read straight from the pointer (a pedal, the throttle) are reached wherever they show.
  if (o.getComponent<SwitchChoice>()->hold) return true;
  GameObject* picked = InputSystem::pick(rect->center());
  // Reached itself, or the touch area it belongs to, which takes the touch for it (a sticker
  // on a vehicle: the vehicle decides what a tap there does).
  return picked && (picked == &o || touchAreaOwner(*picked) == &o || touchAreaOwner(o) == picked);
}

// The grown-ups' door under a touch, if the touch landed on one.
Button* grownUpsDoorAt(Vec2 at) {
  Button* button = UiSystem::buttonAt(at);
  return button && button->gameObject().getComponent<GrownUpsDoor>() ? button : nullptr;
}

// A button that spends something asks for a second press: while it waits for it, the ring
// stays on it, so the child needs no quick double press.
bool waitsForSecondPress(GameObject* o) {
  auto* second = o ? o->getComponent<SecondTap>() : nullptr;
  return second && second->armed();
}

// The sorting order of the canvas a UI choice is drawn on (0 for world choices).
int canvasOrder(GameObject& o) {
  for (Transform* t = &o.transform(); t; t = t->parent())
    if (auto* canvas = t->gameObject().getComponent<Canvas>()) return canvas->sortingOrder;
  return 0;
}

}  // namespace

OneSwitch& OneSwitch::ensure() {
  if (OneSwitch* s = instance.get()) return *s;
  Scene& kept = Engine::get().world().persistentScene();
  GameObject& holder = kept.addRoot(std::make_unique<GameObject>("OneSwitch"));
  return holder.addComponent<OneSwitch>();
}

void OneSwitch::apply(bool switchOn) {
  if (!switchOn && !instance) return;
  OneSwitch& s = ensure();
  s.on = switchOn;
  if (!switchOn) {
    s.letGo();
    s.ring_.hide();
    Input::current().setSwitchMode(false);
  }
}

void OneSwitch::awake() { instance = this; }

void OneSwitch::onDestroy() {
  Input::current().setSwitchMode(false);
  if (instance.get() == this) instance.reset();
}

bool OneSwitch::grownUpsScreen() const {
  Engine& engine = Engine::get();
  // The corner, and the sleeping garage that only a grown-up wakes (its gate, then its choices).
  const std::string scene = engine.scenes().activeName();
  if (scene == "GrownUps" || scene == "GoodNight") return true;
  for (ParentGate* gate : engine.world().findComponents<ParentGate>())
    if (gate->isOpen()) return true;
  // The consent form is the grown-up's to answer.
  GameObject* consent = engine.world().persistentScene().findByPath("AdsOverlay/ConsentForm");
  return consent && consent->activeInHierarchy();
}

std::vector<GameObject*> OneSwitch::liveChoices() const {
  // A full-screen overlay (an ad) takes every touch while it is up: only its own choices count.
  int top = 0;
  Engine::get().world().forEachOf<Canvas>([&](Canvas& c) {
    if (c.isActiveAndEnabled() && c.sortingOrder >= ads::AdOverlay::kFullScreenOrder &&
        c.sortingOrder < SwitchHighlight::kCanvasOrder)
      top = std::max(top, c.sortingOrder);
  });
  std::vector<GameObject*> out;
  Engine::get().world().forEachOf<SwitchChoice>([&](SwitchChoice& c) {
    GameObject& o = c.gameObject();
    if (c.isActiveAndEnabled() && live(o) && canvasOrder(o) >= top) out.push_back(&o);
  });
  return out;
}

void OneSwitch::press(GameObject& choice) {
  auto* c = choice.getComponent<SwitchChoice>();
  if (GameObject* panel = c ? c->opens.get() : nullptr) {
    panel->setActive(true);
    openedFrom_.reset(&choice);
    log::info("one switch: opened " + panel->name() + " for " + choice.name());
    return;
  }
  auto rect = choiceRect(choice);
  if (!rect) return;
  Input& in = Input::current();
  in.feedSwitchPointerDown(rect->center());
  if (c && c->hold) {
    holding_.reset(&choice);
    log::info("one switch: holding " + choice.name());
  } else {
    releaseNext_ = true;
    log::info("one switch: pressed " + choice.name());
  }
}

void OneSwitch::letGo() {
  if (!holding_ && !releaseNext_) return;
  if (GameObject* h = holding_.get()) log::info("one switch: let go of " + h->name());
  Input::current().feedSwitchPointerUp(Input::current().pointerPosition());
  holding_.reset();
  releaseNext_ = false;
}

std::size_t OneSwitch::comeBackStep() {
  GameObject* from = openedFrom_.get();
  if (!from) return 0;
  // Once its panel has closed, the ring starts where it was opened: on that choice, or on the
  // one holding it (a locked card's lock is gone once it is unlocked: the card is the choice).
  Transform* parent = from->transform().parent();
  GameObject* holder = parent ? &parent->gameObject() : nullptr;
  for (std::size_t i = 0; i < choices_.size(); ++i) {
    if (GameObject* c = choices_[i].get(); c && (c == from || c == holder)) {
      openedFrom_.reset();
      return i;
    }
  }
  return 0;
}

void OneSwitch::update() {
  Input& in = Input::current();
  const bool active = on && !grownUpsScreen();
  if (!active) {
    if (in.switchMode()) letGo();
    in.setSwitchMode(false);
    ring_.hide();
    highlighted_.reset();
    choices_.clear();
    return;
  }
  in.setSwitchMode(true);
  if (releaseNext_) letGo();  // the tap pressed last frame ends here

  std::vector<GameObject*> now = liveChoices();
  // A held pedal is let go of once it goes, or once something else can be pressed (the finish).
  if (GameObject* h = holding_.get()) {
    bool stillOnly = std::find(now.begin(), now.end(), h) != now.end();
    bool newcomer = std::any_of(now.begin(), now.end(), [&](GameObject* o) {
      return std::none_of(choices_.begin(), choices_.end(), [o](const Ref<GameObject>& r) { return r.get() == o; });
    });
    if (!stillOnly || newcomer) letGo();
  }
  bool same = now.size() == choices_.size() &&
              std::equal(now.begin(), now.end(), choices_.begin(), [](GameObject* a, const Ref<GameObject>& b) { return a == b.get(); });
  if (!same) {
    choices_.assign(now.begin(), now.end());
    step_ = comeBackStep();
    stepClock_ = 0;
  } else if (waitsForSecondPress(highlighted_.get())) {
    stepClock_ = 0;  // once it gives up waiting, the ring stays a whole step more
  } else if (choices_.size() > 1 && !holding_) {
    stepClock_ += Time::current().unscaledDelta;
    if (stepClock_ >= kStepSeconds) {
      stepClock_ -= kStepSeconds;
      step_ = (step_ + 1) % choices_.size();
    }
  }
  GameObject* target = choices_.empty() ? nullptr : choices_.at(std::min(step_, choices_.size() - 1)).get();
  if (GameObject* h = holding_.get()) target = h;
  highlighted_.reset(target);
  if (target) {
    if (auto rect = choiceRect(*target)) ring_.show(*rect);
  } else {
    ring_.hide();
  }

  if (!in.switchPressedThisFrame()) return;
  if (auto at = in.switchTouchAt()) {
    if (Button* door = grownUpsDoorAt(*at)) {
      if (holding_) letGo();
      in.feedSwitchPointerDown(*at);
      releaseNext_ = true;
      log::info("one switch: a touch on " + door->gameObject().name() + ", the grown-ups' door, goes through");
      return;
    }
  }
  if (holding_) letGo();
  else if (target) press(*target);
}

}  // namespace sg
