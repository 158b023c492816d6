// sdl_audio.h — the SDL2_mixer audio backend: 44.1 kHz stereo, clips (Ogg Vorbis as built, or
// WAV) decoded whole with Mix_LoadWAV, one mixer channel per AudioDevice channel. Headless it opens SDL's dummy
// driver, which plays in real time to no one. It starts and stops only SDL's audio subsystem.
// Missing: no streamed music (Mix_Music); every clip is decoded into memory.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

namespace sg {

struct SdlAudioOptions {
  bool headless = false;  // SDL's dummy driver
  int channels = 32;
  std::string driver;     // empty: SDL's own choice (dummy when headless); else this driver
};

// The SDL2_mixer device; when no device can be opened, one logged error says why and the
// result is a SilentAudioDevice, so the game goes on without sound.
std::unique_ptr<AudioDevice> createSdlAudio(const SdlAudioOptions& options);

// A WAV file's length in seconds, read with SDL_LoadWAV; throws naming the file and reason.
double sdlWavLength(const std::filesystem::path& wav);
// A clip's length in seconds, Ogg Vorbis (as built) or WAV; throws naming the file and reason.
double sdlClipLength(const std::filesystem::path& clip);

}  // namespace sg
