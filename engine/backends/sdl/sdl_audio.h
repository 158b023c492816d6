// sdl_audio.h — the SDL2_mixer audio backend: 44.1 kHz stereo, one mixer channel per
// AudioDevice channel. Music (a long loop) plays streamed from its file (Mix_Music, one at a
// time); effects (Ogg Vorbis as built, or WAV) are decoded ahead of their first play, off the
// main thread where there are threads (clip_decoder.h), and a sound asked for before its decode
// is done starts the frame it is. Headless it opens SDL's dummy driver, which plays in real time
// to no one, and decodes what plays between frames on the main thread (runs repeat exactly). It starts and stops only SDL's audio subsystem.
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
