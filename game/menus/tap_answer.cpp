/*
 * Answer starts a countdown in left_, update turns what remains of it into a swing around the
 * resting angle that shrinks to nothing, and straighten gives that angle back when the time runs
 * out or the component is disabled mid-wiggle. Only the z angle is changed.
 */
#include "game/menus/tap_answer.h"

#include <cmath>
#include <numbers>

#include "engine/core/calm_motion.h"
#include "engine/core/game_object.h"
#include "engine/diagnostics/motion_census.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"
#include "game/audio/sound_manager.h"

namespace sg {

SG_REFLECT(TapAnswer) {
  t.field("wiggles", &TapAnswer::wiggles);
  t.field("sound", &TapAnswer::sound);
  t.field("degrees", &TapAnswer::degrees);
  t.field("seconds", &TapAnswer::seconds).positive();
  t.field("beatsPerSecond", &TapAnswer::beatsPerSecond);
  t.property<bool>("answering", [](const TapAnswer& a) { return a.answering(); });
  t.op("Answer", &TapAnswer::Answer);
}

GameObject& TapAnswer::target() { return wiggles ? *wiggles : gameObject(); }

void TapAnswer::Answer() {
  if (!sound.empty() && SoundManager::instance) SoundManager::instance->PlayEffect(sound);
  if (CalmMotion::on()) return;
  // The resting angle is read only when no wiggle runs; read in the middle of one, a tilted angle
  // would be taken as rest and kept.
  if (left_ <= 0) restZ_ = target().transform().localEulerAngles().z;
  left_ = seconds;  // a tap during a wiggle starts it again, from where it stands
}

void TapAnswer::update() {
  if (left_ <= 0) return;
  left_ -= static_cast<float>(Time::current().unscaledDelta);
  if (left_ <= 0) {
    straighten();
    return;
  }
  const float into = seconds - left_;
  // With the default values, 0.05 s in: left_ is 0.4, the sine is at its peak, and the swing is 12
  // * 0.4 / 0.45, about 10.7 degrees.
  const float angle = degrees * (left_ / seconds) *
                      std::sin(2 * std::numbers::pi_v<float> * beatsPerSecond * into);
  Transform& t = target().transform();
  Vec3 e = t.localEulerAngles();
  t.setLocalEulerAngles({e.x, e.y, restZ_ + angle});
  MotionCensus::noteTurn(angle);
}

void TapAnswer::straighten() {
  left_ = 0;
  Transform& t = target().transform();
  Vec3 e = t.localEulerAngles();
  t.setLocalEulerAngles({e.x, e.y, restZ_});
}

void TapAnswer::onDisable() {
  if (left_ > 0) straighten();
}

}  // namespace sg
