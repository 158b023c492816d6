/*
 * Takes the chosen car from the `MainScene` on the main camera's object, then places the camera on
 * it in each physics step. A missing camera or controller throws.
 */
#include "game/drive/vehicle_movement.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "game/drive/main_scene.h"

namespace sg {

SG_REFLECT(VehicleMovement) {
  t.field("Vehilce", &VehicleMovement::Vehilce);
  t.field("test", &VehicleMovement::test);
  t.op("SetDElay", &VehicleMovement::SetDElay);
}

namespace {
Camera& mainCamera() {
  Camera* camera = Camera::main();
  if (!camera) throw std::runtime_error("VehicleMovement: the scene has no main camera");
  return *camera;
}
}  // namespace

void VehicleMovement::start() {
  // The controller chose the car when the scene was created, before anything started.
  auto* drive = mainCamera().gameObject().getComponent<MainScene>();
  if (!drive) throw std::runtime_error("VehicleMovement: the main camera's object has no MainScene");
  // Replaces any car assigned in the scene.
  Vehilce = drive->SelctedCar;
  test = true;
}

void VehicleMovement::fixedUpdate() {
  // `Vehilce` is used unchecked below, so it must be set before `test` turns true.
  if (!test) return;
  Vec3 car = Vehilce->transform().position();
  // Follows x and y exactly, without easing; z stays fixed.
  mainCamera().transform().setPosition({car.x, car.y, kCameraZ});
}

}  // namespace sg
