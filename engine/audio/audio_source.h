// audio_source.h — plays clips from a scene object. Its own channel plays `clip` once or
// looping; playOneShot lays further clips over it on free channels. The AudioSystem owns the
// channels and is the truth for what is playing. A source's sounds end when it is disabled
// or destroyed, so a scene's sounds end with the scene.
//
// Music is a source with playOnAwake and loop: it starts each time it is enabled. Replacing
// `clip` while the source plays switches its own channel to the new clip at the end of the
// frame; `loop` takes effect at the next play.
#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/reflect/asset_ref.h"

namespace sg {

class AudioSystem;

class AudioSource : public Component {
 public:
  AssetRef<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = true;  // a source without a clip plays nothing on enable
  float volume = 1;         // 0..1; values outside are clamped
  bool mute = false;
  // Music follows the device's music switch, everything else its effects switch.
  bool music = false;

  // Restarts `clip` from its beginning on this source's own channel.
  void play();
  // Plays `oneShot` once on a free channel, over whatever this source already plays.
  void playOneShot(const AssetRef<AudioClip>& oneShot);
  // Ends everything this source plays, its own channel and its one-shots.
  void stop();
  // True while its own channel or any of its one-shots is sounding.
  bool isPlaying() const;
  // Whether the music or effects switch silences it.
  bool switchedOff() const;

  // Scene bindings: `PlayOneShot("coin")` names the clip.
  void playOneShotNamed(const std::string& clipName);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  // Null when the engine runs without an audio system (core-only tests).
  static AudioSystem* system();
};

}  // namespace sg
