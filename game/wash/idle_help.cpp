/*
 * Helps a child who has stopped touching the screen: after one delay a hand appears at the thing
 * to use next, and after another that thing wiggles with a soft sound. update() asks waitingFor()
 * for that thing each frame and counts idle time only while the answer stays the same and no
 * pointer is down. Otherwise reset() undoes the help. showHand() saves the hand's state and
 * reset() puts it back, so a hand must not be shown a second time before a reset.
 */
#include "game/wash/idle_help.h"

#include <cmath>
#include <numbers>

#include "engine/animation/animation.h"
#include "engine/core/calm_motion.h"
#include "engine/core/game_object.h"
#include "engine/diagnostics/motion_census.h"
#include "engine/input/input.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "game/tools/tool_drag.h"
#include "game/tools/work_the_items.h"
#include "game/wash/star_station.h"

namespace sg {

SG_REFLECT(IdleHelp) {
  t.field("hand", &IdleHelp::hand);
  t.field("handOffset", &IdleHelp::handOffset);
  t.field("tools", &IdleHelp::tools);
  // wiggle() uses softSound without a null check, whereas a missing hand or an empty sound is
  // tolerated.
  t.field("softSound", &IdleHelp::softSound).required();
  t.field("buttonSound", &IdleHelp::buttonSound);
  t.property<float>("idleSeconds", [](const IdleHelp& h) { return static_cast<float>(h.idleSeconds()); });
  t.property<bool>("showing", [](const IdleHelp& h) { return h.showing(); });
  t.property<bool>("wiggling", [](const IdleHelp& h) { return h.wiggling(); });
}

namespace {

// Gives one screen point for both interface and world objects, so a hand of either kind can point
// at a target of either kind. Without a main camera a world object has no point, and no hand is
// shown for it.
std::optional<Vec2> screenOf(GameObject& o) {
  if (o.getComponent<RectTransform>()) return uiScreenPoint(o);
  Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  return camera->worldToScreen(o.transform().position()).xy();
}

// Where the tool is to go next: the nearest item still to do, else its hint target.
GameObject* wayOf(DraggableTool& tool) {
  if (auto* worker = tool.gameObject().getComponent<WorkTheItems>(); worker && worker->contact)
    if (GameObject* item = worker->nearestItem(worker->contact->transform().position().xy())) return item;
  if (auto* drag = dynamic_cast<ToolDrag*>(&tool)) return drag->otherTarget.get();
  return nullptr;
}

}  // namespace

// The first usable, active tool in list order wins, and if it is held nothing is waiting. Only
// with no usable tool does the turn pass to the stage buttons. `tool` is written only when a
// resting tool is returned, so the caller must set it to null beforehand.
GameObject* IdleHelp::waitingFor(DraggableTool** tool) const {
  for (const Ref<GameObject>& ref : tools) {
    GameObject* o = ref.get();
    if (!o || !o->activeInHierarchy()) continue;
    auto* drag = o->getComponent<DraggableTool>();
    if (!drag || !drag->AllowToDrag) continue;
    if (drag->held()) return nullptr;  // the child (or the tool by itself) is at work
    *tool = drag;
    return o;
  }
  const StarStation* station = StarStation::running();
  if (!station) return nullptr;
  const auto& buttons = station->stageButtons();
  std::size_t current = station->stagesDone();
  // The number of stages done doubles as the index of the next button: with 5 buttons and 2 done,
  // buttons[2] is next; with 5 done the index is past the end and the finish is asked for.
  if (current >= buttons.size()) return finishWaiting(*station);
  Button* button = buttons[current].get();
  return button && button->acceptsPointer() ? &button->gameObject() : nullptr;
}

GameObject* IdleHelp::finishWaiting(const StarStation& station) {
  GameObject* finish = station.finishButton();
  if (!finish || !finish->activeInHierarchy()) return nullptr;
  auto* button = finish->getComponent<Button>();
  // A finish object without a Button counts as waiting whenever it is active.
  return !button || button->acceptsPointer() ? finish : nullptr;
}

// A ToolDrag with its own hint hand uses that one; other tools and the buttons share `hand`.
GameObject* IdleHelp::handFor(DraggableTool* tool) const {
  if (auto* drag = dynamic_cast<ToolDrag*>(tool); drag && drag->Indication) return drag->Indication.get();
  return hand.get();
}

void IdleHelp::placeAt(GameObject& h, Vec2 screen) {
  if (auto* rect = h.getComponent<RectTransform>()) {
    Transform* parent = h.transform().parent();
    auto node = parent ? uiNode(parent->gameObject()) : std::nullopt;
    // A scale of zero would make the divisions below fail, so the hand stays where it is.
    if (!node || node->scale.x == 0 || node->scale.y == 0) return;
    // Turns the screen point into an offset from the anchor. Screen y grows downward and anchored
    // y upward, hence 1 - anchorMin.y and ay - screen.y. For a parent at y 0, 600 high, scale 2
    // and anchor 0.5, ay is 300; a target at y 200 gives (300 - 200) / 2 = 50 up, before
    // handOffset, which only a hand with a RectTransform gets.
    float ax = node->rect.x + rect->anchorMin.x * node->rect.w;
    float ay = node->rect.y + (1 - rect->anchorMin.y) * node->rect.h;
    rect->anchoredPosition = Vec2{(screen.x - ax) / node->scale.x, (ay - screen.y) / node->scale.y} + handOffset;
    return;
  }
  if (Camera* camera = Camera::main()) {
    Vec3 w = camera->screenToWorld({screen.x, screen.y, 0});
    h.transform().setPosition({w.x, w.y, 0});
  }
}

TweenHandle IdleHelp::wayFromTo(GameObject& h, Vec2 from, Vec2 to) {
  // The end first, to learn where it is, then the start, where each round begins.
  placeAt(h, to);
  if (auto* rect = h.getComponent<RectTransform>()) {
    Vec2 end = rect->anchoredPosition;
    placeAt(h, from);
    // Loops without end, so the handle must be kept: reset() stops it through way_.
    return tween::anchorPos(*rect, end, kWaySeconds).setLoops(-1);
  }
  Vec3 end = h.transform().position();
  placeAt(h, from);
  return tween::move(h.transform(), end, kWaySeconds).setLoops(-1);
}

void IdleHelp::showHand(GameObject& target, DraggableTool* tool) {
  GameObject* h = handFor(tool);
  auto at = screenOf(target);
  // Leaving here keeps shown_ empty, so update() tries again on the next frame.
  if (!h || !at) return;
  // The state is saved before anything below changes it, since reset() restores exactly these
  // values.
  handWasActive_ = h->activeSelf();
  handPosition_ = h->transform().position();
  if (auto* rect = h->getComponent<RectTransform>()) handAnchored_ = rect->anchoredPosition;
  auto* bob = h->getComponent<Animation>();  // it would move the hand back to its own place
  handAnimated_ = bob && bob->enabled();
  if (bob) bob->setEnabled(false);
  h->setActive(true);
  shown_.reset(h);
  GameObject* way = tool ? wayOf(*tool) : nullptr;
  auto to = way ? screenOf(*way) : std::nullopt;
  if (to) way_ = wayFromTo(*h, *at, *to);
  else placeAt(*h, *at);
}

void IdleHelp::wiggle(GameObject& target, DraggableTool* tool) {
  // Splits the time since the first wiggle was due into a round number and the seconds into that
  // round. If rounds were 5 seconds apart, t = 12 would give round 2 and into = 2.
  double t = idle_ - kWiggleAfterSeconds;
  double round = std::floor(t / kWiggleEverySeconds);
  double into = t - round * kWiggleEverySeconds;
  // lastWiggle_ lets each round start one wiggle and play its sound once, though this runs every
  // frame.
  if (!wiggling_ && into < kWiggleSeconds && round != lastWiggle_) {
    wiggling_ = true;
    lastWiggle_ = round;
    wiggled_.reset(&target);
    const AssetRef<AudioClip>& sound = tool && !tool->ToolSound.empty() ? tool->ToolSound : buttonSound;
    if (!sound.empty()) softSound->playOneShot(sound);
  }
  if (!wiggling_) return;
  Vec3 e = target.transform().localEulerAngles();
  // Calm mode keeps the soft sound and leaves out the wiggle.
  float angle = into < kWiggleSeconds && !CalmMotion::on()
                    ? kWiggleDegrees * std::sin(2 * std::numbers::pi_v<float> * kWiggleBeatsPerSecond *
                                                static_cast<float>(into))
                    : 0;
  MotionCensus::noteTurn(angle);
  // The z angle is set outright, not added to, so the target swings about 0. The frame that ends
  // the wiggle still passes here with angle 0 and leaves it straight.
  target.transform().setLocalEulerAngles({e.x, e.y, angle});
  if (into >= kWiggleSeconds) wiggling_ = false;
}

void IdleHelp::reset() {
  idle_ = 0;
  // Rounds count from 0, so -1 lets the first one start.
  lastWiggle_ = -1;
  // The tween is stopped before the hand is put back, or it would go on moving it.
  way_.kill(false);
  if (GameObject* h = shown_.get()) {
    if (auto* rect = h->getComponent<RectTransform>()) rect->anchoredPosition = handAnchored_;
    else h->transform().setPosition(handPosition_);
    if (auto* bob = h->getComponent<Animation>()) bob->setEnabled(handAnimated_);
    h->setActive(handWasActive_);
  }
  shown_.reset();
  if (GameObject* w = wiggled_.get(); w && wiggling_) {
    // A tool just picked up turns on its own; one left lying straightens.
    auto* drag = w->getComponent<DraggableTool>();
    if (!drag || !drag->held()) {
      Vec3 e = w->transform().localEulerAngles();
      w->transform().setLocalEulerAngles({e.x, e.y, 0});
    }
  }
  wiggling_ = false;
  wiggled_.reset();
}

// Without this a disabled helper would leave its hand on screen and the hand's own animation
// switched off.
void IdleHelp::onDisable() { reset(); }

void IdleHelp::update() {
  DraggableTool* tool = nullptr;
  GameObject* now = waitingFor(&tool);
  const Input& in = Input::current();
  if (in.pointerPressedThisFrame() || in.pointerHeld() || now != waitingFor_.get()) {
    // Skipped when there is nothing to undo, as on the later frames of a long press.
    if (idle_ > 0 || shown_ || wiggling_) reset();
    waitingFor_.reset(now);
    return;
  }
  if (!now) return;
  // Unscaled time keeps the count independent of the game's time scale.
  idle_ += Time::current().unscaledDelta;
  // With every stage done the finish is all that is left: the hand goes there at once.
  const StarStation* station = StarStation::running();
  bool finish = station && now == finishWaiting(*station);
  // shown_ keeps this to one showing per idle spell; wiggle() below needs calling every frame to
  // advance its angle.
  if ((finish || idle_ >= kHandAfterSeconds) && !shown_) showHand(*now, tool);
  if (idle_ >= kWiggleAfterSeconds) wiggle(*now, tool);
}

}  // namespace sg
