// car_controller.h — the pedals of one drivable car: while the pointer is held over `Race` or
// `Reverse`, both wheel motors turn at `Speed` one way or the other; letting go holds the
// wheels still. The pedals are world objects whose box colliders are their touch areas.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/pointer_hold.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/reflect/asset_ref.h"

namespace sg {

class CarController : public Component, public PointerHold {
 public:
  // Strong enough that the motor always reaches its speed: the wheels never slip on the joint.
  static constexpr float kMaxMotorTorque = 1000000;

  Ref<WheelJoint2D> BackWheel;
  Ref<WheelJoint2D> FrontWheel;
  float Speed = 0;
  Ref<GameObject> Race;
  Ref<GameObject> Reverse;
  AssetRef<AudioClip> ToolSound;
  Vec3 location{0, 0, 0};

  void update() override;

  void OnDrag();
  void OnUp();
  void StartRace();
  // A finger held still on a pedal is driving, not a resting palm.
  bool holdsPointerAt(Vec2 screenPx) const override;
  void StopRace() {}
  void OnDown() {}

 private:
  void setMotors(float motorSpeed);
  // Whether `location` lies in the pedal's box; a hidden pedal is never pressed.
  bool pressing(const Ref<GameObject>& pedal) const { return pressing(pedal, location); }
  static bool pressing(const Ref<GameObject>& pedal, Vec3 at);
};

}  // namespace sg
