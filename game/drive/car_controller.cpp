/*
 * Turns the pointer into wheel motor speed once a frame. update() stores the pointer's world
 * position in `location`, then calls OnDrag() or OnUp(), which set both motors through setMotors()
 * and start or stop the tool loop. holdsPointerAt() runs the same pedal test on a given screen
 * point and leaves `location` alone.
 */
#include "game/drive/car_controller.h"

#include <stdexcept>

#include "engine/core/require_component.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "game/audio/sound_manager.h"

namespace sg {

SG_REFLECT(CarController) {
  t.field("BackWheel", &CarController::BackWheel);
  t.field("FrontWheel", &CarController::FrontWheel);
  t.field("Speed", &CarController::Speed);
  t.field("Race", &CarController::Race);
  t.field("Reverse", &CarController::Reverse);
  t.field("ToolSound", &CarController::ToolSound);
  t.field("location", &CarController::location);
  t.op("OnDrag", &CarController::OnDrag);
  t.op("OnUp", &CarController::OnUp);
  t.op("StartRace", &CarController::StartRace);
  t.op("StopRace", &CarController::StopRace);
  t.op("OnDown", &CarController::OnDown);
}

void CarController::update() {
  const Input& input = Input::current();
  Camera* camera = Camera::main();
  if (!camera) throw std::runtime_error("CarController: the scene has no main camera");
  Vec2 screen = input.pointerPosition();
  location = camera->screenToWorld({screen.x, screen.y, 0});
  location.z = 0;
  if (input.pointerClaimedByUi()) return;  // a press on a button or an ad is not a pedal
  if (input.pointerHeld()) OnDrag();
  // Handled after the hold, so the zero speed is what remains if both run in one frame.
  if (input.pointerReleasedThisFrame()) OnUp();
}

bool CarController::pressing(const Ref<GameObject>& pedal, Vec3 at) {
  if (!pedal || !pedal->activeInHierarchy()) return false;
  return requireComponent<BoxCollider2D>(*pedal).bounds().contains({at.x, at.y});
}

bool CarController::holdsPointerAt(Vec2 screenPx) const {
  Camera* camera = Camera::main();
  if (!camera) return false;
  Vec3 at = camera->screenToWorld({screenPx.x, screenPx.y, 0});
  return pressing(Race, at) || pressing(Reverse, at);
}

void CarController::OnDrag() {
  float motorSpeed = 0;
  // Race is tested first and wins where the boxes overlap. With Speed 500, Race gives -500 and
  // Reverse 500; CarRescue negates the back wheel's speed to learn the direction, so the signs
  // must stay in step. Off both pedals nothing changes: the motors keep their last speed until
  // OnUp().
  if (pressing(Race)) motorSpeed = -Speed;
  else if (pressing(Reverse)) motorSpeed = Speed;
  else return;
  setMotors(motorSpeed);
  if (!ToolSound.empty()) SoundManager::current().PlayLoop(ToolSound);
}

void CarController::OnUp() {
  setMotors(0);
  if (!ToolSound.empty()) SoundManager::current().StopLoop();
}

void CarController::StartRace() { log::info("CAllings"); }

void CarController::setMotors(float motorSpeed) {
  const JointMotor2D motor{.motorSpeed = motorSpeed, .maxMotorTorque = kMaxMotorTorque};
  for (WheelJoint2D* wheel : {&*BackWheel, &*FrontWheel}) {
    wheel->motor = motor;
    // Stays on at speed 0 too, so the motor brakes the wheel instead of letting it roll freely.
    wheel->useMotor = true;
  }
}

}  // namespace sg
