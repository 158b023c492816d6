/*
 * Exposes a source's fields and operations to scenes and passes each request on to the
 * AudioSystem, keeping no playing state here. Enabling may start the clip, while disabling and
 * destroying both stop everything the source plays. Without an engine or audio system nothing
 * sounds and the queries answer false.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/calm_motion.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"

namespace sg {

SG_REFLECT(AudioSource) {
  t.field("clip", &AudioSource::clip);
  t.field("loop", &AudioSource::loop);
  t.field("playOnAwake", &AudioSource::playOnAwake);
  t.field("volume", &AudioSource::volume);
  t.field("mute", &AudioSource::mute);
  t.field("music", &AudioSource::music);
  t.property<bool>("isPlaying", [](const AudioSource& s) { return s.isPlaying(); });
  t.property<bool>("switchedOff", [](const AudioSource& s) { return s.switchedOff(); });
  // Music plays softer in calm mode.
  t.property<bool>("calmSoftened", [](const AudioSource& s) { return s.music && CalmMotion::on(); });
  t.op("Play", &AudioSource::play);
  t.op("Stop", &AudioSource::stop);
  t.op("PlayOneShot", &AudioSource::playOneShotNamed);
}

// Looked up on each call rather than kept, so no source is left holding a pointer to a system that
// has ended.
AudioSystem* AudioSource::system() {
  Engine* engine = Engine::tryGet();
  return engine ? engine->system<AudioSystem>() : nullptr;
}

bool AudioSource::switchedOff() const {
  AudioSystem* audio = system();
  return audio && audio->switchedOff(*this);
}

void AudioSource::play() {
  if (clip.empty()) {
    log::error("AudioSource on " + gameObject().path() + ": play() with no clip set");
    return;
  }
  if (AudioSystem* s = system()) s->play(*this, clip, loop);
}

void AudioSource::playOneShot(const AssetRef<AudioClip>& oneShot) {
  if (oneShot.empty()) {
    log::error("AudioSource on " + gameObject().path() + ": playOneShot() with no clip");
    return;
  }
  if (AudioSystem* s = system()) s->playOneShot(*this, oneShot);
}

// Goes through playOneShot, so an empty name from a scene meets the same check and error as a call
// from code.
void AudioSource::playOneShotNamed(const std::string& clipName) { playOneShot(AssetRef<AudioClip>(clipName)); }

void AudioSource::stop() {
  if (AudioSystem* s = system()) s->stop(*this);
}

bool AudioSource::isPlaying() const {
  AudioSystem* s = system();
  return s && s->isPlaying(*this);
}

void AudioSource::onEnable() {
  // The clip is checked here first because play() logs an error for an empty one, and a source
  // used just for one-shots may leave playOnAwake at its default.
  if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() { stop(); }

// If onDisable has already run, no channel belongs to this source any more and the second stop
// does nothing.
void AudioSource::onDestroy() { stop(); }

}  // namespace sg
