// wav_writer.h — the clip type the synthesiser produces and the writer that stores it as a WAV file.
// Output is always 16-bit little-endian PCM, the format SDL_mixer loads on every platform we target.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sg::synth {

struct PcmClip {
  int sample_rate = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved frames; every sample must lie within [-1, 1]
};

// Returns nothing on success, otherwise a message that names the file and what was wrong.
// Bad clips (odd channel counts, NaN, out-of-range samples) are refused rather than clamped,
// so a recipe that clips shows up at build time instead of as a crackle in the game.
[[nodiscard]] std::optional<std::string> write_wav(const std::filesystem::path& path, const PcmClip& clip);

}  // namespace sg::synth
