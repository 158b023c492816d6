/*
 * Logs pointer presses, drags and releases on its object, and can make the object follow the
 * pointer. The press stores the offset that later drags add to the pointer's world position.
 */
#include "engine/diagnostics/pointer_probe.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"

namespace sg {

SG_REFLECT(PointerProbe) {
  t.field("label", &PointerProbe::label);
  t.field("followPointer", &PointerProbe::followPointer);
  t.field("logDrags", &PointerProbe::logDrags);
}

void PointerProbe::say(const std::string& event) const {
  log::info((label.empty() ? gameObject().name() : label) + ": " + event);
}

bool PointerProbe::pointerInWorld(Vec2& out) const {
  Camera* camera = Camera::main();
  // Without a main camera there is no world position, and out is left unwritten.
  if (!camera) return false;
  Vec2 p = Input::current().pointerPosition();
  out = camera->screenToWorld({p.x, p.y, 0}).xy();
  return true;
}

void PointerProbe::onPointerDown() {
  say("pointer down");
  dragged_ = false;
  Vec2 at;
  // Keeps the grabbed spot under the pointer: an object at x 5 grabbed at x 4 stores 1, so a drag
  // to x 10 puts it at 11.
  if (pointerInWorld(at)) grabOffset_ = transform().position().xy() - at;
}

void PointerProbe::onPointerDrag() {
  if (!dragged_ || logDrags) say("pointer drag");
  dragged_ = true;
  Vec2 at;
  if (!followPointer || !pointerInWorld(at)) return;
  Vec3 p = transform().position();
  Vec2 to = at + grabOffset_;
  transform().setPosition({to.x, to.y, p.z});
}

void PointerProbe::onPointerUp() { say("pointer up"); }

}  // namespace sg
