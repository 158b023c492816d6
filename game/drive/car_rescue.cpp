#include "game/drive/car_rescue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/calm_motion.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/diagnostics/motion_census.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/tween/tweens.h"
#include "game/drive/car_controller.h"

namespace sg {

SG_REFLECT(CarRescue) {
  t.field("steadyAngle", &CarRescue::steadyAngle);
  t.field("rightingSpeed", &CarRescue::rightingSpeed);
  t.field("tippedAngle", &CarRescue::tippedAngle);
  t.field("tippedSeconds", &CarRescue::tippedSeconds);
  t.field("stalledSeconds", &CarRescue::stalledSeconds);
  t.field("stalledDistance", &CarRescue::stalledDistance);
  t.field("lift", &CarRescue::lift);
  t.field("nudge", &CarRescue::nudge);
  t.field("courseFrom", &CarRescue::courseFrom);
  t.field("courseTo", &CarRescue::courseTo);
  t.field("halfLength", &CarRescue::halfLength);
  t.field("rescues", &CarRescue::rescues);
}

namespace {
// -180..180, 0 upright.
float tilt(const Transform& t) { return std::remainder(t.eulerAngles().z, 360.0f); }

void stopBody(GameObject& o) {
  if (auto* body = o.getComponent<Rigidbody2D>()) {
    body->velocity = {0, 0};
    body->angularVelocity = 0;
  }
}
}  // namespace

void CarRescue::start() { watchX_ = transform().position().x; }

void CarRescue::fixedUpdate() {
  const float dt = static_cast<float>(gameTime().fixedDeltaTime());
  const float angle = tilt(transform());
  steady(angle);
  if (fadingFor_ > 0) {
    fadingFor_ -= dt;
    if (fadingFor_ <= 0) putBack(fadeDirection_);
    return;
  }
  tippedFor_ = std::fabs(angle) > tippedAngle ? tippedFor_ + dt : 0;
  if (tippedFor_ == 0) MotionCensus::noteLean(angle);  // on its wheels, following the ground

  // A held pedal turns the motors; a car whose motors turn and which stays on the spot is stuck.
  float driving = 0;
  if (auto* car = gameObject().getComponent<CarController>())
    if (auto* wheel = car->BackWheel.get()) driving = -wheel->motor.motorSpeed;
  const float x = transform().position().x;
  if (driving == 0 || std::fabs(x - watchX_) > stalledDistance || atCourseEnd(x, driving)) {
    stalledFor_ = 0;
    watchX_ = x;
  } else {
    stalledFor_ += dt;
  }

  if (tippedFor_ > tippedSeconds || stalledFor_ > stalledSeconds) rescue(driving < 0 ? -1.0f : 1.0f);
}

void CarRescue::steady(float angle) {
  // The wheel motors are strong enough to hold a car up on its back wheels; this takes it down.
  if (std::fabs(angle) <= steadyAngle) return;
  auto* body = gameObject().getComponent<Rigidbody2D>();
  if (!body) return;
  const float back = angle > 0 ? -rightingSpeed : rightingSpeed;
  if (angle > 0 ? body->angularVelocity > back : body->angularVelocity < back) body->angularVelocity = back;
}

namespace {
// How far from an end wall a car still counts as driven up to it.
constexpr float kEndSlack = 0.5f;
}  // namespace

bool CarRescue::atCourseEnd(float x, float driving) const {
  if (driving < 0) return x - halfLength <= courseFrom + kEndSlack;
  if (driving > 0) return x + halfLength >= courseTo - kEndSlack;
  return false;
}

void CarRescue::rescue(float direction) {
  if (!CalmMotion::on()) {
    // Seen as it happens: a flip upright and a lift, at once.
    MotionCensus::noteTurn(tilt(transform()));
    MotionCensus::noteHop(lift);
    putBack(direction);
    return;
  }
  faded_.clear();
  gameObject().visit([&](GameObject& o) {
    auto* picture = o.getComponent<SpriteRenderer>();
    if (!picture || !o.activeInHierarchy() || picture->color.a <= 0) return;
    faded_.emplace_back(Ref<SpriteRenderer>(picture), picture->color.a);
    tween::fade(*picture, 0, kCalmFadeOutSeconds);
  });
  fadingFor_ = kCalmFadeOutSeconds;
  fadeDirection_ = direction;
}

void CarRescue::putBack(float direction) {
  // The wheels are children of the body, so they come along with it.
  Transform& t = transform();
  Vec3 p = t.position();
  float x = p.x + direction * nudge;
  const float lowest = courseFrom + halfLength + kEndSlack, highest = courseTo - halfLength - kEndSlack;
  if (lowest <= highest) x = std::clamp(x, lowest, highest);
  t.setPosition({x, p.y + lift, p.z});
  Vec3 e = t.eulerAngles();
  t.setEulerAngles({e.x, e.y, 0});
  gameObject().visit([](GameObject& o) { stopBody(o); });
  tippedFor_ = stalledFor_ = 0;
  watchX_ = t.position().x;
  rescues += 1;
  log::info("CarRescue: " + gameObject().name() + " put back on its wheels");
  for (auto& [picture, alpha] : faded_)
    if (SpriteRenderer* s = picture.get()) tween::fade(*s, alpha, kCalmFadeInSeconds);
  faded_.clear();
}

}  // namespace sg
