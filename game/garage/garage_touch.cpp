/*
 * Passes each pointer event to the current garage scene together with its phase and this
 * component, whose role and index tell the scene what was touched; while there is no scene
 * instance, the event is dropped.
 */
#include "game/garage/garage_touch.h"

#include "engine/reflect/type_registry.h"
#include "game/garage/garage_scene.h"

namespace sg {

SG_REFLECT(GarageTouch) {
  t.field("role", &GarageTouch::role).oneOf(GarageTouch::kRoles, "garage touch role");
  t.field("index", &GarageTouch::index).within(0, 100);
}

void GarageTouch::onPointerDown() {
  if (GarageScene* garage = GarageScene::instance.get()) garage->touched(*this, GarageScene::Touch::Down);
}

void GarageTouch::onPointerDrag() {
  if (GarageScene* garage = GarageScene::instance.get()) garage->touched(*this, GarageScene::Touch::Drag);
}

void GarageTouch::onPointerUp() {
  if (GarageScene* garage = GarageScene::instance.get()) garage->touched(*this, GarageScene::Touch::Up);
}

}  // namespace sg
