// silent_audio_device.h — an AudioDevice for a machine with no sound card: nothing is heard,
// but every channel keeps its bookkeeping, and a clip counts as playing for its length of
// the engine's unscaled clock (simulated under --script), so the game behaves as with sound.
#pragma once

#include <functional>
#include <vector>

#include "engine/audio/audio_device.h"

namespace sg {

class SilentAudioDevice : public AudioDevice {
 public:
  // Reads a sound file's length in seconds; throws std::runtime_error when it cannot.
  using LengthReader = std::function<double(const std::filesystem::path&)>;

  SilentAudioDevice(int channels, LengthReader readLength);

  std::shared_ptr<AudioClip> loadClip(const std::filesystem::path& wav) override;
  int channelCount() const override { return static_cast<int>(channels_.size()); }
  void play(int channel, const AudioClip& clip, bool loop) override;
  void stop(int channel) override;
  bool playing(int channel) override;
  void setVolume(int channel, float volume) override;
  float volume(int channel) override;
  void pause(int channel) override;
  void resume(int channel) override;
  std::string name() const override { return "silent"; }

 private:
  struct Channel {
    bool started = false;
    bool loop = false;
    double startedAt = 0;
    double length = 0;
    float volume = 1;
    double pausedAt = -1;  // >= 0 while paused
  };
  Channel& at(int channel);

  LengthReader readLength_;
  std::vector<Channel> channels_;
};

}  // namespace sg
