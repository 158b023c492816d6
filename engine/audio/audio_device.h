// audio_device.h — what the audio system asks of a sound backend: clips read from WAV files
// and a fixed set of mixing channels to play them on. SDL2_mixer implements it
// (engine/backends/sdl/sdl_audio.h); SilentAudioDevice keeps the same bookkeeping unheard.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace sg {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Throws std::runtime_error with the reason when the file cannot be read as a sound.
  virtual std::shared_ptr<AudioClip> loadClip(const std::filesystem::path& wav) = 0;
  // Starts decoding these files away from the frame loop, so that a clip's first play does
  // not stall a frame; a clip played before its decode is done starts when it is.
  virtual void preload(std::vector<std::filesystem::path> files) { (void)files; }
  // Once a frame: starts what waited for its decode (and decodes a little where there are no threads).
  virtual void update() {}

  // Channels are 0 .. channelCount()-1; any other channel throws std::out_of_range.
  virtual int channelCount() const = 0;
  // Starts `clip` from its beginning on `channel`, replacing what played there; a looping
  // clip plays until stopped. A clip still being decoded counts as playing and sounds as soon
  // as it can. Throws std::runtime_error when the backend refuses.
  virtual void play(int channel, const AudioClip& clip, bool loop) = 0;
  virtual void stop(int channel) = 0;
  virtual bool playing(int channel) = 0;
  // 0 (silent) .. 1 (full).
  virtual void setVolume(int channel, float volume) = 0;
  virtual float volume(int channel) = 0;
  // A paused channel keeps its place and still counts as playing; resume goes on from there.
  virtual void pause(int channel) = 0;
  virtual void resume(int channel) = 0;

  // Short of memory: lets go of decoded sound that no channel plays or waits for; it is
  // decoded again when next played. Returns how many clips were let go.
  virtual int releaseIdle() { return 0; }

  // For the log: "SDL2_mixer on pulseaudio", "silent".
  virtual std::string name() const = 0;
};

}  // namespace sg
