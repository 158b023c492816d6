/*
 * Carries a picked-up tool from one unfinished item to the next without a finger. Each frame
 * update() either waits for a tap on the vehicle or, once working, checks the tool's lock, then a
 * press made elsewhere, then takes one step(). It never finishes an item itself: a contact rule
 * switches the item's collider off, and step() reads that as the sign to choose another. The items
 * come from StageContacts, looked up by the contact object's name.
 */
#include "game/tools/work_the_items.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/require_component.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "game/tools/stage_contacts.h"
#include "game/tools/tool_drag.h"

namespace sg {

SG_REFLECT(WorkTheItems) {
  // The methods dereference contact without a null check, so they rely on it being set.
  t.field("contact", &WorkTheItems::contact).required();
  t.property<bool>("working", [](const WorkTheItems& w) { return w.working(); });
  t.property<std::string>("target", [](const WorkTheItems& w) { return w.target() ? w.target()->path() : "null"; });
}

namespace {

// An item is finished once its contact rule has switched its collider off.
bool unfinished(const GameObject* item) {
  // Null, inactive and collider-less items also count as finished, so the tool is never sent to
  // something no contact rule could end.
  if (!item || !item->activeInHierarchy()) return false;
  auto* collider = item->getComponent<Collider2D>();
  return collider && collider->enabled();
}

}  // namespace

DraggableTool& WorkTheItems::tool() const { return requireComponent<DraggableTool>(gameObject(), "draggable tool"); }

// A refusal changes no state, so the caller can simply let the tool go. On success the target is
// left empty and the next step() picks the item nearest the contact, unless the caller sets one
// first.
bool WorkTheItems::startWorking() {
  const StageContacts::Work* work = StageContacts::work(contact->name());
  if (!work || !nearestItem(contact->transform().position().xy())) return false;
  working_ = true;
  watchingPress_ = false;
  // update() compares this frame number so that a press in the starting frame is not taken for a
  // new press elsewhere.
  startedFrame_ = Time::current().frameCount;
  target_.reset();
  return true;
}

// Does not call letGo(): the tool stays held, which is what separates this from goHome().
void WorkTheItems::yieldToFinger() {
  working_ = false;
  watchingPress_ = false;
  target_.reset();
}

void WorkTheItems::goHome() {
  yieldToFinger();
  tool().letGo();
}

void WorkTheItems::onDisable() { yieldToFinger(); }

// Distance runs from `from` to the item's position, not to its collider's edge. On a tie the
// earlier item in the list wins, because the comparison is strict.
GameObject* WorkTheItems::nearestItem(Vec2 from) const {
  const StageContacts::Work* work = StageContacts::work(contact->name());
  if (!work) return nullptr;
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Ref<GameObject>& ref : work->items()) {
    GameObject* item = ref.get();
    if (!unfinished(item)) continue;
    float d = (item->transform().position().xy() - from).length();
    if (d < bestDistance) {
      best = item;
      bestDistance = d;
    }
  }
  return best;
}

bool WorkTheItems::onVehicle(Vec2 at) const {
  const StageContacts::Work* work = StageContacts::work(contact->name());
  if (!work) return false;
  // On an item still to do, or on the vehicle's picture.
  for (const Ref<GameObject>& ref : work->items())
    if (GameObject* item = ref.get(); unfinished(item))
      if (auto* collider = item->getComponent<Collider2D>(); collider->overlapPoint(at)) return true;
  GameObject* vehicle = work->vehicle ? work->vehicle() : nullptr;
  // The whole box of the sprite counts as vehicle, including corners where nothing is drawn.
  auto* picture = vehicle ? vehicle->getComponent<SpriteRenderer>() : nullptr;
  std::optional<Bounds2D> box = picture ? picture->worldBox() : std::nullopt;
  return box && box->contains(at);
}

void WorkTheItems::step(float dt) {
  Vec2 at = contact->transform().position().xy();
  if (!unfinished(target_.get())) {
    target_.reset(nearestItem(at));
    scrubAngle_ = 0;
  }
  GameObject* item = target_.get();
  if (!item) return;  // the last item is done: the station ends the stage
  Vec2 centre = item->transform().position().xy();
  Vec2 goal = centre;
  // The limit is 0.2 + 0.05 = 0.25 units, a little wider than the circle, so the tool does not
  // drop out of scrubbing while it runs round the rim.
  if ((at - centre).length() <= kScrubRadius + kArrivedDistance) {
    // Over the item: round and round on it, as a child scrubs.
    scrubAngle_ += dt * kScrubTurnsPerSecond * 2 * std::numbers::pi_v<float>;
    goal = centre + Vec2{std::cos(scrubAngle_), std::sin(scrubAngle_)} * kScrubRadius;
  }
  Vec2 to = goal - at;
  float distance = to.length();
  // With dt = 0.02 the reach is 0.16 units: a goal 1 unit away is approached by 16%, one 0.1 away
  // is met exactly. The second case also covers distance 0, which would otherwise divide by zero.
  float reach = kTravelSpeed * dt;
  Vec2 move = distance <= reach ? to : to * (reach / distance);
  Vec3 p = transform().position();
  // The move is measured at the contact but applied to the tool, so a contact that is a child
  // keeps its offset and still lands on the goal.
  transform().setPosition({p.x + move.x, p.y + move.y, 0});
}

bool WorkTheItems::sendOnVehicleTap() {
  DraggableTool& resting = tool();
  if (!resting.AllowToDrag || resting.held()) return false;
  const Input& in = Input::current();
  const GestureRecognizer& g = in.gesture();
  if (!g.tappedThisFrame() || in.pointerClaimedByUi()) return false;
  Camera* camera = Camera::main();
  if (!camera) return false;
  Vec2 at = camera->screenToWorld({g.start().x, g.start().y, 0}).xy();
  GameObject* nearest = onVehicle(at) ? nearestItem(at) : nullptr;
  if (!nearest) return false;
  // Grabbed at its own position, as no finger is on it. The pick-up comes before startWorking(),
  // so a refusal has to be undone with letGo().
  resting.pickUp(transform().position());
  if (!startWorking()) {
    resting.letGo();
    return false;
  }
  // Must follow startWorking(), which clears the target; otherwise the item nearest the tool would
  // be chosen instead of the one nearest the tap.
  target_.reset(nearest);
  return true;
}

void WorkTheItems::update() {
  if (!working_) {
    // A small child taps the dirty vehicle first: the tool whose turn it is goes there.
    sendOnVehicleTap();
    return;
  }
  DraggableTool& held = tool();
  if (!held.AllowToDrag) {  // its stage is done, or the nozzle has docked
    goHome();
    return;
  }
  const Input& in = Input::current();
  // A press anywhere but on the tool (that one takes it over before this runs).
  if (in.pointerPressedThisFrame() && Time::current().frameCount != startedFrame_) watchingPress_ = true;
  // The press stays under watch until its gesture is known: a tap on the vehicle changes the
  // target, while a tap off it, a drag or a hold sends the tool home.
  if (watchingPress_) {
    const GestureRecognizer& g = in.gesture();
    if (g.tappedThisFrame()) {
      watchingPress_ = false;
      Camera* camera = Camera::main();
      Vec2 at = camera ? camera->screenToWorld({g.start().x, g.start().y, 0}).xy() : Vec2{};
      if (!camera || in.pointerClaimedByUi() || !onVehicle(at)) {
        goHome();
        return;
      }
      if (GameObject* nearest = nearestItem(at)) {
        target_.reset(nearest);
        scrubAngle_ = 0;
      }
    } else if (g.kind() == GestureKind::Drag || g.kind() == GestureKind::Hold) {
      goHome();
      return;
    }
  }
  // Also reached while a press is still undecided, so the work does not pause for it.
  step(static_cast<float>(Time::current().deltaTime()));
}

}  // namespace sg
