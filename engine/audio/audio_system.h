// audio_system.h — the engine's sound: one AudioDevice (SDL2_mixer, or silent bookkeeping
// when no device opens) and the table of which source owns which of its channels. The device
// is the truth for whether a channel sounds; the table says whose sound it is. At the end of
// each frame finished channels are handed back and volumes follow their sources.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine_system.h"
#include "engine/core/ref.h"

namespace sg {

class Engine;

class AudioSystem : public EngineSystem {
 public:
  static constexpr int kChannels = 32;

  // Opens SDL2_mixer (SDL's dummy driver when headless). With no sound device at all it logs
  // one error and runs silent, with the same bookkeeping, so the game never fails for want
  // of a sound card. --mute plays every sound at volume 0 through the same paths.
  explicit AudioSystem(Engine& engine);
  AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  void play(AudioSource& source, const AssetRef<AudioClip>& clip, bool loop);
  void playOneShot(AudioSource& source, const AssetRef<AudioClip>& clip);
  void stop(AudioSource& source);
  bool isPlaying(const AudioSource& source);

  // The channels now sounding for `source`, its own channel first.
  std::vector<int> channelsOf(const AudioSource& source);
  AudioDevice& device() { return *device_; }
  bool muted() const { return muted_; }
  // Holds every sound where it is (a full-screen ad is up); sounds started meanwhile wait too.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  // Whether sound is held now, for either reason.
  bool held() const { return paused_ || background_; }
  // The grown-ups' switches: a switched-off kind keeps playing at volume 0, so switching it
  // back on brings it in where it is. Applied to every channel at once.
  void setMusicOn(bool on);
  void setEffectsOn(bool on);
  bool switchedOff(const AudioSource& source) const { return !(source.music ? musicOn_ : effectsOn_); }

  void endFrame() override;
  // Every sound holds while the app is in the background, as under a full-screen ad.
  void appLife(AppLife event) override;
  // Asks the device to decode every clip the game has, ahead of its first play.
  void preloadAllClips();

 private:
  struct Channel {
    Ref<AudioSource> owner;
    bool oneShot = false;
    std::string clip;             // the clip started here, to notice the source's clip changing
    unsigned long long order = 0;  // when it started, to take the oldest one-shot when all are busy
  };

  int ownChannel(const AudioSource& source) const;
  // A channel for `source`: a free one, else the oldest one-shot. -1 (logged) when none.
  int claim(AudioSource& source, bool oneShot);
  // False (logged) when the clip cannot play.
  bool start(int channel, AudioSource& source, const AssetRef<AudioClip>& clip, bool loop, bool oneShot);
  void release(int channel);
  void refreshVolumes();
  // Pauses or resumes every channel when the hold changed from `before`.
  void applyHold(bool before);
  float volumeFor(const AudioSource& source) const;

  std::unique_ptr<AudioDevice> device_;
  std::vector<Channel> channels_;
  bool muted_ = false;
  bool paused_ = false;      // a full-screen ad holds the sound
  bool background_ = false;  // so does the app being away
  bool musicOn_ = true;
  bool effectsOn_ = true;
  bool headless_ = false;
  bool preloaded_ = false;
  unsigned long long started_ = 0;
};

}  // namespace sg
