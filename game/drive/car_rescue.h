// car_rescue.h — keeps a child's drive from ending in a ditch: a car that rears up or tips
// past `steadyAngle` is turned back towards upright, and one that lies on its roof or side, or
// that has not got anywhere for a while with a pedal held, is lifted back onto its wheels a
// little way on. Sits on the car's body next to its CarController. The put-back is play (the
// child drives on); its look is not: as ever the car is turned upright and lifted at once, in
// calm mode it fades away where it lies and fades in back on its wheels, so no flip is seen.
// The car's lean while on its wheels is play too (it follows the ground): the motion census
// counts it as a lean, and calm mode leaves it alone.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"

namespace sg {

class CarRescue : public Component {
 public:
  float steadyAngle = 35;       // degrees from upright beyond which the car is turned back
  float rightingSpeed = 90;     // degrees per second it turns back at, at least
  float tippedAngle = 80;       // degrees from upright that count as tipped over
  float tippedSeconds = 1.2f;   // how long it may lie like that
  float stalledSeconds = 2.5f;  // how long a held pedal may get nowhere
  float stalledDistance = 0.4f; // what counts as getting somewhere in that time, world units
  float lift = 1.2f;            // how far above its spot the car is put back
  float nudge = 1.0f;           // how far on in the pedal's direction
  // Where the course's end walls stand (their inner faces, world x) and how far the car
  // reaches from its centre to either bumper: a car driven up to an end is where the child
  // drove it, not stuck, and a put-back never pushes it into an end wall.
  float courseFrom = -1e9f;
  float courseTo = 1e9f;
  float halfLength = 2.5f;
  int rescues = 0;              // how often it helped, for scenarios and tuning

  static constexpr float kCalmFadeOutSeconds = 0.25f;
  static constexpr float kCalmFadeInSeconds = 0.4f;

  void start() override;
  void fixedUpdate() override;

 private:
  void steady(float tilt);
  void rescue(float direction);
  void putBack(float direction);
  bool atCourseEnd(float x, float driving) const;

  float tippedFor_ = 0;
  float fadingFor_ = 0;     // calm mode: seconds of fading away still to go before the put-back
  float fadeDirection_ = 0;
  std::vector<std::pair<Ref<SpriteRenderer>, float>> faded_;  // each picture and its own alpha
  float stalledFor_ = 0;
  float watchX_ = 0;
};

}  // namespace sg
