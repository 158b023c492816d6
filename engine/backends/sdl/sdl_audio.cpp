#include "engine/backends/sdl/content_rwops.h"
#include "engine/backends/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <stdexcept>

#include "engine/audio/ogg_vorbis_length.h"
#include "engine/backends/sdl/clip_decoder.h"
#include "engine/backends/sdl/worker_threads.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/log/log.h"

namespace sg {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;  // ~23 ms: short enough for a tap to sound at once

// The opened mixer. Clips hold it too, so it closes only after the last clip is freed.
class MixerSession {
 public:
  explicit MixerSession(const SdlAudioOptions& o) {
    std::string driver = !o.driver.empty() ? o.driver : (o.headless ? "dummy" : "");
    // Override: a SDL_AUDIODRIVER in the environment must not give a headless run a real device.
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    int rc = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (rc != 0)
      throw std::runtime_error((driver.empty() ? std::string("SDL audio") : "SDL audio driver `" + driver + "`") +
                               " cannot start: " + SDL_GetError());
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
      std::string why = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      throw std::runtime_error("SDL2_mixer cannot open a sound device: " + why);
    }
    const char* current = SDL_GetCurrentAudioDriver();
    driver_ = current ? current : "an unnamed driver";
  }
  ~MixerSession() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  MixerSession(const MixerSession&) = delete;
  MixerSession& operator=(const MixerSession&) = delete;

  const std::string& driver() const { return driver_; }

 private:
  std::string driver_;
};

// A clip as this device keeps it: where its file is; the samples come from the decoder.
struct MixerClip {
  std::filesystem::path file;
};

class MixerAudioDevice : public AudioDevice {
 public:
  // Headless (simulated time, nobody listening) decodes between frames on the main thread, so
  // that a run repeats exactly; a window decodes on a thread of its own where there are threads.
  MixerAudioDevice(std::shared_ptr<MixerSession> session, int channels, bool headless)
      : session_(std::move(session)),
        count_(Mix_AllocateChannels(channels)),
        decoder_(session_, decodesOnAThread() && !headless, [](const std::filesystem::path& f) { return isEffect(f); }),
        waiting_(static_cast<std::size_t>(count_ > 0 ? count_ : 0)) {}

  ~MixerAudioDevice() override {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);  // before the chunks they play go
    music_.reset();
  }

  // Effects are decoded ahead; a long clip is left to play streamed (or decoded when asked).
  void preload(std::vector<std::filesystem::path> files) override { decoder_.queue(files); }

  // Reads only the file's headers: the samples are decoded ahead or when first played.
  std::shared_ptr<AudioClip> loadClip(const std::filesystem::path& file) override {
    auto clip = std::make_shared<AudioClip>();
    clip->length = sdlClipLength(file);  // throws naming what is wrong with the file
    clip->samples = std::make_shared<MixerClip>(MixerClip{file});
    return clip;
  }

  int channelCount() const override { return count_; }

  void play(int channel, const AudioClip& clip, bool loop) override {
    check(channel);
    auto* mixerClip = static_cast<MixerClip*>(clip.samples.get());
    if (!mixerClip) throw std::runtime_error("the clip was not loaded by SDL2_mixer");
    halt(channel);
    // Music: a long loop plays streamed from its file, one at a time.
    if (loop && clip.length >= kStreamedSeconds && musicChannel_ < 0) {
      std::shared_ptr<Mix_Music> music(Mix_LoadMUS_RW(openContentRW(mixerClip->file), 1), Mix_FreeMusic);
      if (!music) throw std::runtime_error(Mix_GetError());
      Mix_VolumeMusic(Mix_Volume(channel, -1));
      if (Mix_PlayMusic(music.get(), -1) < 0) throw std::runtime_error(Mix_GetError());
      music_ = std::move(music);
      musicChannel_ = channel;
      return;
    }
    Waiting& w = waiting_[static_cast<std::size_t>(channel)];
    w = {mixerClip->file, loop, false, true};
    startIfDecoded(channel);
  }

  void stop(int channel) override { halt(check(channel)); }

  int releaseIdle() override {
    return decoder_.releaseIdle([this](const std::string& file, const Mix_Chunk* chunk) {
      for (int c = 0; c < count_; ++c) {
        const Waiting& w = waiting_[static_cast<std::size_t>(c)];
        if ((w.active && w.file.string() == file) || (Mix_Playing(c) && Mix_GetChunk(c) == chunk)) return true;
      }
      return false;
    });
  }

  bool playing(int channel) override {
    check(channel);
    if (channel == musicChannel_) return Mix_PlayingMusic() != 0;
    return waiting_[static_cast<std::size_t>(channel)].active || Mix_Playing(channel) != 0;
  }
  void pause(int channel) override {
    check(channel);
    if (channel == musicChannel_) Mix_PauseMusic();
    waiting_[static_cast<std::size_t>(channel)].paused = true;
    Mix_Pause(channel);
  }
  void resume(int channel) override {
    check(channel);
    if (channel == musicChannel_) Mix_ResumeMusic();
    waiting_[static_cast<std::size_t>(channel)].paused = false;
    Mix_Resume(channel);
  }
  void setVolume(int channel, float volume) override {
    float v = volume > 0 ? std::min(volume, 1.0f) : 0.0f;
    int level = static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
    Mix_Volume(check(channel), level);
    if (channel == musicChannel_) Mix_VolumeMusic(level);
  }
  float volume(int channel) override { return static_cast<float>(Mix_Volume(check(channel), -1)) / MIX_MAX_VOLUME; }
  std::string name() const override { return "SDL2_mixer on " + session_->driver(); }

  // Sounds asked for before their decode was done start now that it is.
  void update() override {
    decoder_.pump();
    for (int c = 0; c < count_; ++c)
      if (waiting_[static_cast<std::size_t>(c)].active) startIfDecoded(c);
  }

 private:
  // A loop at least this long is music: streamed, not decoded whole (nor ahead of time).
  static constexpr double kStreamedSeconds = 8.0;
  static bool isEffect(const std::filesystem::path& file) {
    try {
      return sdlClipLength(file) < kStreamedSeconds;
    } catch (const std::exception&) {
      return false;  // said when a scene plays it
    }
  }

  // A sound asked to play on a channel whose samples are still being decoded.
  struct Waiting {
    std::filesystem::path file;
    bool loop = false;
    bool paused = false;
    bool active = false;
  };

  void startIfDecoded(int channel) {
    Waiting& w = waiting_[static_cast<std::size_t>(channel)];
    ClipDecoder::Result r = decoder_.request(w.file);
    if (!r.done) return;
    w.active = false;
    if (!r.chunk) {
      log::error("sound `" + w.file.filename().string() + "` cannot be played: " + r.error);
      return;
    }
    if (Mix_PlayChannel(channel, r.chunk.get(), w.loop ? -1 : 0) < 0) {
      log::error("sound `" + w.file.filename().string() + "` cannot be played: " + Mix_GetError());
      return;
    }
    if (w.paused) Mix_Pause(channel);
  }

  void halt(int channel) {
    if (channel == musicChannel_) {
      Mix_HaltMusic();
      music_.reset();
      musicChannel_ = -1;
    }
    waiting_[static_cast<std::size_t>(channel)] = {};
    Mix_HaltChannel(channel);
  }

  // Mix treats -1 as "every channel": a bad index must never reach it.
  int check(int channel) const {
    if (channel < 0 || channel >= count_)
      throw std::out_of_range("sound channel " + std::to_string(channel) + " does not exist (there are " +
                              std::to_string(count_) + ")");
    return channel;
  }

  std::shared_ptr<MixerSession> session_;
  int count_;
  ClipDecoder decoder_;
  std::vector<Waiting> waiting_;
  std::shared_ptr<Mix_Music> music_;
  int musicChannel_ = -1;
};

}  // namespace

std::unique_ptr<AudioDevice> createSdlAudio(const SdlAudioOptions& options) {
  try {
    return std::make_unique<MixerAudioDevice>(std::make_shared<MixerSession>(options), options.channels, options.headless);
  } catch (const std::runtime_error& e) {
    log::error(std::string("no sound: ") + e.what() + "; the game goes on silent");
    return std::make_unique<SilentAudioDevice>(options.channels, sdlClipLength);
  }
}

double sdlWavLength(const std::filesystem::path& wav) {
  SDL_AudioSpec wavFormat{};
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV_RW(openContentRW(wav), 1, &wavFormat, &buffer, &bytes))
    throw std::runtime_error("cannot read " + wav.string() + " as WAV: " + SDL_GetError());
  SDL_FreeWAV(buffer);
  int bytesPerFrame = SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * wavFormat.channels;
  return wavFormat.freq > 0 && bytesPerFrame > 0 ? static_cast<double>(bytes) / bytesPerFrame / wavFormat.freq : 0;
}

double sdlClipLength(const std::filesystem::path& clip) {
  return isOggFile(clip) ? oggVorbisLength(clip) : sdlWavLength(clip);
}

}  // namespace sg
