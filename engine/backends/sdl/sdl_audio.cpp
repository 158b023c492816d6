#include "engine/backends/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/audio/ogg_vorbis_length.h"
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
    Uint16 format = 0;
    Mix_QuerySpec(&frequency_, &format, &channels_);
    bytesPerFrame_ = SDL_AUDIO_BITSIZE(format) / 8 * channels_;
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

  double seconds(Uint32 bytes) const {
    return frequency_ > 0 && bytesPerFrame_ > 0 ? static_cast<double>(bytes) / bytesPerFrame_ / frequency_ : 0;
  }
  const std::string& driver() const { return driver_; }

 private:
  int frequency_ = 0;
  int channels_ = 0;
  int bytesPerFrame_ = 0;
  std::string driver_;
};

class MixerAudioDevice : public AudioDevice {
 public:
  MixerAudioDevice(std::shared_ptr<MixerSession> session, int channels)
      : session_(std::move(session)), count_(Mix_AllocateChannels(channels)) {}

  ~MixerAudioDevice() override {
    stopping_ = true;
    if (worker_.joinable()) worker_.join();
    for (auto& [file, d] : decoded_)
      if (d.chunk) Mix_FreeChunk(d.chunk);
  }

  void preload(std::vector<std::filesystem::path> files) override {
#ifdef __EMSCRIPTEN__
    // No threads in the browser: each clip is decoded on the main thread when it is loaded.
    return;
#endif
    if (worker_.joinable() || files.empty()) return;
    {
      std::lock_guard lock(mutex_);
      for (const auto& f : files) decoded_.try_emplace(f.string());
    }
    worker_ = std::thread([this, files = std::move(files)] {
      for (const auto& f : files) {
        if (stopping_) break;
        {
          std::lock_guard lock(mutex_);
          auto it = decoded_.find(f.string());
          if (it == decoded_.end() || it->second.state != Decoded::Queued) continue;  // taken meanwhile
          it->second.state = Decoded::Decoding;
        }
        Decoded d = decode(f);
        std::lock_guard lock(mutex_);
        decoded_[f.string()] = d;
        done_.notify_all();
      }
      SDL_TLSCleanup();  // SDL's per-thread error text, on a thread SDL did not start
    });
  }

  std::shared_ptr<AudioClip> loadClip(const std::filesystem::path& wav) override {
    Decoded d = take(wav);
    if (!d.chunk) throw std::runtime_error("SDL2_mixer cannot read it: " + d.error);
    Mix_Chunk* chunk = d.chunk;
    auto clip = std::make_shared<AudioClip>();
    clip->length = session_->seconds(chunk->alen);
    std::shared_ptr<MixerSession> keepOpen = session_;
    clip->samples = std::shared_ptr<void>(chunk, [keepOpen](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    return clip;
  }

  int channelCount() const override { return count_; }

  void play(int channel, const AudioClip& clip, bool loop) override {
    check(channel);
    auto* chunk = static_cast<Mix_Chunk*>(clip.samples.get());
    if (!chunk) throw std::runtime_error("the clip was not loaded by SDL2_mixer");
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) throw std::runtime_error(Mix_GetError());
  }
  void stop(int channel) override { Mix_HaltChannel(check(channel)); }
  bool playing(int channel) override { return Mix_Playing(check(channel)) != 0; }
  void pause(int channel) override { Mix_Pause(check(channel)); }
  void resume(int channel) override { Mix_Resume(check(channel)); }
  void setVolume(int channel, float volume) override {
    float v = volume > 0 ? std::min(volume, 1.0f) : 0.0f;
    Mix_Volume(check(channel), static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
  }
  float volume(int channel) override { return static_cast<float>(Mix_Volume(check(channel), -1)) / MIX_MAX_VOLUME; }
  std::string name() const override { return "SDL2_mixer on " + session_->driver(); }

 private:
  struct Decoded {
    enum State { Queued, Decoding, Done } state = Queued;
    Mix_Chunk* chunk = nullptr;
    std::string error;
  };

  static Decoded decode(const std::filesystem::path& file) {
    Decoded d{Decoded::Done, Mix_LoadWAV(file.string().c_str()), {}};
    if (!d.chunk) d.error = Mix_GetError();
    return d;
  }

  // The preloaded result, waiting for one being decoded; a file not preloaded (or not
  // reached yet) is decoded here and now.
  Decoded take(const std::filesystem::path& file) {
    {
      std::unique_lock lock(mutex_);
      auto it = decoded_.find(file.string());
      if (it != decoded_.end()) {
        if (it->second.state == Decoded::Decoding)
          done_.wait(lock, [&] { return it->second.state == Decoded::Done; });
        if (it->second.state == Decoded::Done) {
          Decoded d = it->second;
          decoded_.erase(it);
          return d;
        }
        decoded_.erase(it);  // still queued: the worker skips it
      }
    }
    return decode(file);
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
  std::mutex mutex_;
  std::condition_variable done_;
  std::map<std::string, Decoded> decoded_;  // by file, until loadClip takes it
  std::atomic<bool> stopping_ = false;
  std::thread worker_;  // last: it ends before what it uses
};

}  // namespace

std::unique_ptr<AudioDevice> createSdlAudio(const SdlAudioOptions& options) {
  try {
    return std::make_unique<MixerAudioDevice>(std::make_shared<MixerSession>(options), options.channels);
  } catch (const std::runtime_error& e) {
    log::error(std::string("no sound: ") + e.what() + "; the game goes on silent");
    return std::make_unique<SilentAudioDevice>(options.channels, sdlClipLength);
  }
}

double sdlWavLength(const std::filesystem::path& wav) {
  SDL_AudioSpec wavFormat{};
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(wav.string().c_str(), &wavFormat, &buffer, &bytes))
    throw std::runtime_error("cannot read " + wav.string() + " as WAV: " + SDL_GetError());
  SDL_FreeWAV(buffer);
  int bytesPerFrame = SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * wavFormat.channels;
  return wavFormat.freq > 0 && bytesPerFrame > 0 ? static_cast<double>(bytes) / bytesPerFrame / wavFormat.freq : 0;
}

double sdlClipLength(const std::filesystem::path& clip) {
  return isOggFile(clip) ? oggVorbisLength(clip) : sdlWavLength(clip);
}

}  // namespace sg
