/*
 * Puts the scene to sleep and undoes it on leaving. `start` notes whether a banner was up and how
 * loud the music was, `update` fades that music out, and `onDestroy` brings both back from the
 * noted values. The wake buttons only show a panel or pass the choice on to the play timer or the
 * scene list.
 */
#include "game/grownups/good_night.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"
#include "game/ads/ad_calls.h"
#include "game/ads/quorl_ad_handler.h"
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
// Looked up afresh at each use, and null when there is no holder or it has no source.
AudioSource* keptMusic() {
  BgSoundController* holder = BgSoundController::Instance();
  return holder ? holder->gameObject().getComponent<AudioSource>() : nullptr;
}
}  // namespace

void GoodNight::start() {
  // Nothing of an advert while the garage sleeps; a banner that was up comes back on waking.
  if (AdCalls* ads = AdCalls::instance)
    bannerWasUp_ = ads->bannerView1 && !ads->bannerView1->destroyed();
  // Hidden only after the flag above is taken, so hiding can't change what is remembered.
  QuorlAdHandler::hideBanner();
  QuorlAdHandler::hideMREC();
  if (AudioSource* music = keptMusic()) musicVolume_ = music->volume;
  log::info("good night: the garage is asleep");
}

void GoodNight::update() {
  AudioSource* music = keptMusic();
  // A negative volume means no music was found at the start, so there is nothing to fade.
  if (!music || musicVolume_ < 0 || faded_ >= kFadeSeconds) return;
  // Unscaled time keeps the fade at its length whatever the time scale. The cap makes the last
  // step land on a volume of exactly 0.
  faded_ = std::min(kFadeSeconds, faded_ + static_cast<float>(Time::current().unscaledDelta));
  // From a volume of 0.8, one second in gives 0.6 and two seconds give 0.4.
  music->volume = musicVolume_ * (1 - faded_ / kFadeSeconds);
  if (faded_ >= kFadeSeconds) {
    music->stop();
    log::info("good night: the music is silent");
  }
}

void GoodNight::onDestroy() {
  if (AdCalls* ads = AdCalls::instance; ads && bannerWasUp_) ads->ShowBanner();
  // Awake again: the tune comes back where the next scene expects it.
  AudioSource* music = keptMusic();
  if (!music || musicVolume_ < 0) return;
  music->volume = musicVolume_;
  // Leaving in mid-fade finds the music still playing, so it only gets its volume back and doesn't
  // start over.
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
