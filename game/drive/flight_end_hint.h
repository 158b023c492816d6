// flight_end_hint.h — the plane flight has no finish line, so it shows the child its end:
// after a good while of flying, or when the child has stopped pressing for a while, the go-on
// button grows, pulses and a pointing hand shows it. Once shown it stays.
#pragma once

#include "engine/core/component.h"
#include "game/drive/plane_controller.h"

namespace sg {

class FlightEndHint : public Component {
 public:
  Ref<PlaneController> controller;  // the flight counts from when its throttle opens
  Ref<GameObject> button;           // the go-on button; its Animation is the pulse, off until then
  Ref<GameObject> hand;             // the pointing hand, hidden until then
  Ref<GameObject> throttleHint;     // the throttle's hand, if it still shows, gives way to it
  float flightSeconds = 45;         // of flying
  float idleSeconds = 8;            // without pressing
  float grownScale = 1.25f;
  float growSeconds = 0.4f;

  bool shown() const { return shown_; }

  void start() override;
  void update() override;

  void ShowGoOn();

 private:
  float flying_ = 0;
  float idle_ = 0;
  bool shown_ = false;
};

}  // namespace sg
