/*
 * Fades the kept music to silence over kFadeSeconds and gives it back when this component is
 * destroyed. start records the volume, each update lowers it by the share of the fade that has
 * passed, and onDestroy restores it and plays the source again if it had stopped. The remaining
 * methods serve the wake panel, handing the way out to PlayTimer or the scene manager.
 */
#include "game/grownups/good_night.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"
#include "game/audio/bg_sound_controller.h"
#include "game/grownups/play_timer.h"

namespace sg {

SG_REFLECT(GoodNight) {
  t.field("wakeChoices", &GoodNight::wakeChoices);
  t.op("ShowWakeChoices", &GoodNight::ShowWakeChoices);
  t.op("HideWakeChoices", &GoodNight::HideWakeChoices);
  t.op("TenMoreMinutes", &GoodNight::TenMoreMinutes);
  t.op("OpenCorner", &GoodNight::OpenCorner);
}

namespace {
AudioSource* keptMusic() {
  BgSoundController* holder = BgSoundController::Instance();
  return holder ? holder->gameObject().getComponent<AudioSource>() : nullptr;
}
}  // namespace

void GoodNight::start() {
  // No ads while the garage sleeps: the scene's AdFreeScreen keeps them away.
  if (AudioSource* music = keptMusic()) musicVolume_ = music->volume;
  log::info("good night: the garage is asleep");
}

void GoodNight::update() {
  AudioSource* music = keptMusic();
  // A negative volume means start found no source, so there is nothing to fade from.
  if (!music || musicVolume_ < 0 || faded_ >= kFadeSeconds) return;
  // Unscaled time keeps the fade running when game time is slowed, and the min lands the last step
  // on exactly 0. One second into the four, a volume of 0.8 is at 0.8 * (1 - 0.25) = 0.6.
  faded_ = std::min(kFadeSeconds, faded_ + static_cast<float>(Time::current().unscaledDelta));
  music->volume = musicVolume_ * (1 - faded_ / kFadeSeconds);
  if (faded_ >= kFadeSeconds) {
    music->stop();
    log::info("good night: the music is silent");
  }
}

void GoodNight::onDestroy() {
  // Awake again: the tune comes back where the next scene expects it.
  AudioSource* music = keptMusic();
  if (!music || musicVolume_ < 0) return;
  music->volume = musicVolume_;
  if (!music->isPlaying()) music->play();
}

void GoodNight::ShowWakeChoices() {
  if (wakeChoices) wakeChoices->setActive(true);
}

void GoodNight::HideWakeChoices() {
  if (wakeChoices) wakeChoices->setActive(false);
}

void GoodNight::TenMoreMinutes() { PlayTimer::ensure().WakeForMoreTime(); }

void GoodNight::OpenCorner() { Engine::get().scenes().open(PlayTimer::kCornerScene); }

}  // namespace sg
