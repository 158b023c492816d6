/*
 * Reads and writes the corner's choices straight from the store, keeping no copy, so a change is
 * seen by the next read. Without a store each read falls back to its default and each write is
 * dropped. The sound setters also pass the new state on to the audio system; other settings are
 * only stored, and their callers apply them.
 */
#include "game/grownups/grown_ups_settings.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/store/store.h"

namespace sg::grown_ups {

Store* store() {
  Engine* engine = Engine::tryGet();
  return engine && engine->hasStore() ? &engine->store() : nullptr;
}

namespace {
bool readSwitch(std::string_view key) {
  Store* s = store();
  // On unless a stored 0 says otherwise; any other number counts as on.
  return !s || !s->hasKey(key) || s->getInt(key) != 0;
}

void writeSwitch(std::string_view key, bool on) {
  if (Store* s = store()) s->setInt(key, on ? 1 : 0);
}
}  // namespace

int timerMinutes() {
  Store* s = store();
  if (!s) return 0;
  const std::int64_t stored = s->getInt(kTimerMinutes);
  // Clamped while still 64 bits wide, so a huge stored number cannot wrap when narrowed: 5000
  // reads as 1440 and -5 as 0.
  return static_cast<int>(std::clamp<std::int64_t>(stored, 0, kLongestLimitMinutes));
}

void setTimerMinutes(int minutes) {
  minutes = std::clamp(minutes, 0, kLongestLimitMinutes);
  if (Store* s = store()) s->setInt(kTimerMinutes, minutes);
  log::info("play timer: " + (minutes ? std::to_string(minutes) + " minutes a day" : std::string("off")));
}

bool musicOn() { return readSwitch(kMusic); }
bool effectsOn() { return readSwitch(kEffects); }
void setMusicOn(bool on) {
  writeSwitch(kMusic, on);
  // Comes after the write, because it reads both switches back from the store.
  applySoundSwitches();
}
void setEffectsOn(bool on) {
  writeSwitch(kEffects, on);
  applySoundSwitches();
}
bool rewardVideosOn() { return readSwitch(kRewardVideos); }
void setRewardVideosOn(bool on) {
  writeSwitch(kRewardVideos, on);
  log::info(std::string("reward videos: ") + (on ? "offered" : "switched off by a grown-up"));
}

bool oneSwitchOn() {
  Store* s = store();
  // Only an exact 1 turns it on, unlike readSwitch.
  return s && s->getInt(kOneSwitch) == 1;
}

void setOneSwitchOn(bool on) {
  if (Store* s = store()) s->setInt(kOneSwitch, on ? 1 : 0);
  log::info(std::string("one-switch play: ") + (on ? "on" : "off"));
}

bool calmOn() {
  Store* s = store();
  // The key's presence is tested first, so a stored 0 keeps calm mode off even on a device that
  // asks for reduced motion.
  if (s && s->hasKey(kCalm)) return s->getInt(kCalm) == 1;
  Engine* engine = Engine::tryGet();
  return engine && engine->app().prefersReducedMotion();
}

void setCalmOn(bool on) {
  if (Store* s = store()) s->setInt(kCalm, on ? 1 : 0);
  log::info(std::string("calm mode: ") + (on ? "on" : "off"));
}

void applySoundSwitches() {
  Engine* engine = Engine::tryGet();
  AudioSystem* audio = engine ? engine->system<AudioSystem>() : nullptr;
  if (!audio) return;
  audio->setMusicOn(musicOn());
  audio->setEffectsOn(effectsOn());
}

}  // namespace sg::grown_ups
