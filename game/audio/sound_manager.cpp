/*
 * Plays one-shot clips, a single loop and celebrations on the audio sources assigned to the scene.
 * awake() publishes the object as `instance`, which current() hands out. The playback methods
 * reach their source through channel(), so an unassigned one throws instead of being dereferenced.
 * A celebration first moves the shared counter on with nextSet(), then uses it to pick the burst
 * and both sounds, and ends with tell().
 */
#include "game/audio/sound_manager.h"

#include <stdexcept>

#include "engine/core/class_wide_state.h"
#include "engine/particles/particle_system.h"
#include "engine/reflect/type_registry.h"
#include "game/audio/telling.h"
#include "game/grownups/grown_ups_settings.h"

namespace sg {

SG_CLASS_WIDE_STATE(SoundManager) {
  SoundManager::counter = 0;  // celebrations counted for the process
  SoundManager::instance.reset();
}

SG_REFLECT(SoundManager) {
  t.field("effectSource", &SoundManager::effectSource);
  t.field("effectSource2", &SoundManager::effectSource2);
  t.field("loopSource", &SoundManager::loopSource);
  t.field("buttonClick", &SoundManager::buttonClick);
  t.field("TaskSound", &SoundManager::TaskSound);
  t.field("GreetSound", &SoundManager::GreetSound);
  t.field("LoopSound", &SoundManager::LoopSound);
  t.field("SingleSound", &SoundManager::SingleSound);
  t.field("TaskParticles", &SoundManager::TaskParticles);
  t.field("FinalParticles", &SoundManager::FinalParticles);
  // The counter is static, so the accessors ignore the object they are given, and a write through
  // one service holds for the whole type. A celebration steps before it reads: writing 2 makes set
  // 3 play next, and writing 3 makes it set 0.
  t.property<std::int32_t>(
      "counter", [](const SoundManager&) { return SoundManager::counter; },
      [](SoundManager&, std::int32_t v) { SoundManager::counter = v; });
  t.op("PlayEffect", &SoundManager::PlayEffectNamed);
  t.op("PlayEffect2", &SoundManager::PlayEffect2Named);
  t.op("PlayLoop", &SoundManager::PlayLoopNamed);
  t.op("StopLoop", &SoundManager::StopLoop);
  t.op("StopLoopForCurrent", &SoundManager::StopLoopForCurrent);
  t.op("PLayParticleAndSOund", &SoundManager::PLayParticleAndSOund);
  t.op("PlayParticlesAndTaskSOundOnly", &SoundManager::PlayParticlesAndTaskSOundOnly);
  t.op("FinalTaskP", &SoundManager::FinalTaskP);
}

namespace {
AudioSource& channel(const Ref<AudioSource>& source, const char* name) {
  if (!source) throw std::runtime_error(std::string("SoundManager has no ") + name);
  return *source;
}
}  // namespace

SoundManager& SoundManager::current() {
  if (!instance) throw std::logic_error("this scene has no SoundManager");
  return *instance;
}

void SoundManager::awake() {
  instance = this;
  grown_ups::applySoundSwitches();
}

void SoundManager::PlayEffect(const Clip& x) { channel(effectSource, "effectSource").playOneShot(x); }

void SoundManager::PlayEffect2(const Clip& x) { channel(effectSource2, "effectSource2").playOneShot(x); }

// CarController::OnDrag() calls this on each held frame, so play() runs only when the source is
// idle; calling it regardless would ask for a new start every frame.
void SoundManager::PlayLoop(const Clip& x) {
  AudioSource& loop = channel(loopSource, "loopSource");
  loop.clip = x;
  if (!loop.isPlaying()) loop.play();
}

// Also empties the clip, whereas StopLoopForCurrent() leaves it assigned to the source.
void SoundManager::StopLoop() {
  AudioSource& loop = channel(loopSource, "loopSource");
  loop.stop();
  loop.clip = Clip();
}

void SoundManager::StopLoopForCurrent() { channel(loopSource, "loopSource").stop(); }

// Steps 0, 1, 2, 3 and back to 0. TaskSound, GreetSound and TaskParticles are indexed with the
// result through at(), so each needs four entries or the celebration throws.
void SoundManager::nextSet() {
  counter += 1;
  if (counter > 3) counter = 0;
}

void SoundManager::playCelebrationSounds() {
  // Both start together on the effect channel.
  PlayEffect(TaskSound.at(static_cast<std::size_t>(counter)));
  PlayEffect(GreetSound.at(static_cast<std::size_t>(counter)));
}

void SoundManager::PLayParticleAndSOund() {
  nextSet();
  // An empty entry only skips the burst; the sounds and the buzz still follow.
  if (auto* burst = TaskParticles.at(static_cast<std::size_t>(counter)).get()) burst->play();
  playCelebrationSounds();
  tell(Telling::StageDone);
}

void SoundManager::PlayParticlesAndTaskSOundOnly() { PLayParticleAndSOund(); }

void SoundManager::PLay_Single_ParticleAndSOund(Vec3 Pos) {
  nextSet();
  if (auto* burst = TaskParticles.at(static_cast<std::size_t>(counter)).get()) {
    burst->play();
    burst->transform().setPosition(Pos);
  }
  playCelebrationSounds();
  tell(Telling::StageDone);
}

// Plays the final burst on top of the ordinary set, and tells Finish rather than StageDone, which
// buzzes for 120 ms instead of 60.
void SoundManager::FinalTaskP() {
  nextSet();
  if (auto* final = FinalParticles.get()) final->play();
  if (auto* burst = TaskParticles.at(static_cast<std::size_t>(counter)).get()) burst->play();
  playCelebrationSounds();
  tell(Telling::Finish);
}

}  // namespace sg
