#include "engine/input/input_system.h"

#include <tuple>

#include "engine/core/engine.h"
#include "engine/core/system_registry.h"
#include "engine/input/input.h"
#include "engine/input/pointer_hold.h"
#include "engine/input/touch_area.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"

namespace sg {

SG_ENGINE_SYSTEM(InputSystem, 100);

namespace {

enum class PointerCall { Down, Drag, Up };

// Gives the call to the object's active components; true when one of them handles it (for
// a press: one that overrides onPointerDown, even if it threw).
bool send(GameObject& object, PointerCall call) {
  // A copy: a handler may add or remove components.
  std::vector<Ref<Component>> targets;
  for (auto& c : object.components()) targets.emplace_back(c.get());
  static constexpr const char* kNames[] = {"onPointerDown", "onPointerDrag", "onPointerUp"};
  bool handled = false;
  for (auto& ref : targets) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;  // a deactivated tool gets no release
    if (call == PointerCall::Down) InputSystem::setDeclined(*c, false);
    World::guard(c, kNames[static_cast<int>(call)], [&] {
      switch (call) {
        case PointerCall::Down: c->onPointerDown(); break;
        case PointerCall::Drag: c->onPointerDrag(); break;
        case PointerCall::Up: c->onPointerUp(); break;
      }
    });
    if (call == PointerCall::Down && ref.get() && !InputSystem::declined(*c)) handled = true;
  }
  return handled;
}

// The sprite that shows an object: its own, else its nearest ancestor's.
const SpriteRenderer* spriteOf(GameObject& o) {
  for (Transform* t = &o.transform(); t; t = t->parent())
    if (auto* s = t->gameObject().getComponent<SpriteRenderer>()) return s;
  return nullptr;
}

}  // namespace

InputSystem::InputSystem(Engine&) {
  Input::current().reset();
  Input::current().setHoldQuery([](Vec2 p) {
    bool holds = false;
    Engine::get().world().forEachComponent([&](Component& c) {
      if (holds || !c.isActiveAndEnabled()) return;
      if (auto* hold = dynamic_cast<const PointerHold*>(&c)) holds = hold->holdsPointerAt(p);
    });
    return holds;
  });
}

InputSystem::~InputSystem() { Input::current().reset(); }

void InputSystem::beginFrame() { Input::current().beginFrame(); }

GameObject* InputSystem::pick(Vec2 screenPx) {
  Camera* camera = Camera::main();
  if (!camera) return nullptr;
  Vec2 world = camera->screenToWorld({screenPx.x, screenPx.y, 0}).xy();
  GameObject* best = nullptr;
  std::tuple<bool, int, int, float> bestKey{};
  // In turn first (an object, or the touch area it belongs to, that is the one to touch now),
  // then higher layer, higher order, nearer the camera (smaller z); later in scene order on ties.
  auto consider = [&](GameObject& o, bool inTurn) {
    const SpriteRenderer* sprite = spriteOf(o);
    std::tuple<bool, int, int, float> key{
        inTurn, sprite ? sortingLayerRank(sprite->sortingLayerName) : sortingLayerRank("Default"),
        sprite ? sprite->sortingOrder : 0, -o.transform().position().z};
    if (!best || key >= bestKey) {
      best = &o;
      bestKey = key;
    }
  };
  for (Collider2D* collider : Engine::get().world().findComponents<Collider2D>()) {
    if (!collider->isActiveAndEnabled() || !collider->overlapPoint(world)) continue;
    GameObject& o = collider->gameObject();
    GameObject* area = touchAreaOwner(o);
    consider(o, area && isTouchTurn(*area));
  }
  // A grown touch area reaches past its picture only for the object whose turn it is.
  for (TouchArea* area : Engine::get().world().findComponents<TouchArea>()) {
    GameObject& o = area->gameObject();
    if (!area->isActiveAndEnabled() || !isTouchTurn(o)) continue;
    if (auto rect = touchRect(o); rect && rect->contains(screenPx)) consider(o, true);
  }
  return best;
}

GameObject& InputSystem::pressFrom(GameObject& hit) {
  Ref<GameObject> at(&hit);
  while (GameObject* o = at.get()) {
    if (send(*o, PointerCall::Down)) return *o;
    Transform* parent = o->transform().parent();
    at.reset(parent ? &parent->gameObject() : nullptr);
  }
  return hit;
}

void InputSystem::beforeUpdate() {
  Input& in = Input::current();
  bool dragging = static_cast<bool>(pressed_);
  if (in.pointerPressedThisFrame()) {
    const auto& ui = in.uiPressHandler();
    in.setPointerClaimedByUi(ui && ui(in.pointerPressPosition()));
    if (!in.pointerClaimedByUi())
      if (GameObject* hit = pick(in.pointerPressPosition())) {
        dragging = false;  // the drag starts with the next frame
        pressed_.reset(&pressFrom(*hit));
      }
  }
  if (GameObject* held = pressed_.get(); held && dragging && in.pointerHeld()) send(*held, PointerCall::Drag);
  if (in.pointerReleasedThisFrame()) {
    if (GameObject* held = pressed_.get()) send(*held, PointerCall::Up);
    pressed_.reset();
  }
}

}  // namespace sg
