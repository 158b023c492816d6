// wav_writer.cpp — checks a clip and writes it as a RIFF/WAVE file with one fmt and one data chunk.
// Bytes are assembled by hand so the file is little-endian whatever the host is.
#include "tools/sound_synth/wav_writer.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace sg::synth {
namespace {

// Validates a clip, builds the whole file in memory and only then opens the target, so a rejected
// clip leaves an existing file untouched. Errors travel as optional strings, where empty means
// success. Encoding relies on the check having passed, as its narrowing casts are not tested
// again.
std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

std::optional<std::string> check(const PcmClip& clip) {
  if (clip.sample_rate <= 0) return "sample rate " + std::to_string(clip.sample_rate) + " is not positive";
  if (clip.channels < 1 || clip.channels > 2)
    return "channel count " + std::to_string(clip.channels) + " is not 1 or 2";
  // Needs the channel check above it, since a remainder by zero is undefined.
  if (clip.samples.size() % static_cast<std::size_t>(clip.channels) != 0)
    return std::to_string(clip.samples.size()) + " samples do not make whole " + std::to_string(clip.channels) +
           "-channel frames";
  // The RIFF size field is 32 bits and counts the 36 header bytes after it.
  if (clip.samples.size() > (std::numeric_limits<std::uint32_t>::max() - 36) / 2)
    return std::to_string(clip.samples.size()) + " samples are too many for one WAV file";
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    const float s = clip.samples[i];
    // NaN compares false against both bounds, so it needs the explicit finite test.
    if (!std::isfinite(s) || s < -1.0f || s > 1.0f)
      return "sample " + std::to_string(i) + " is " + std::to_string(s) + ", outside [-1, 1]";
  }
  return std::nullopt;
}

// Low byte first: 0x1234 is stored as 34 12.
void put16(std::vector<unsigned char>& out, std::uint16_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xff));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>((v >> shift) & 0xff));
}

// The array type admits four characters plus the terminator, which is not written.
void put_tag(std::vector<unsigned char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

std::vector<unsigned char> encode(const PcmClip& clip) {
  const auto channels = static_cast<std::uint16_t>(clip.channels);
  const auto rate = static_cast<std::uint32_t>(clip.sample_rate);
  const auto data_bytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  std::vector<unsigned char> out;
  out.reserve(44 + data_bytes);
  put_tag(out, "RIFF");
  put32(out, 36 + data_bytes);
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  // Length of the fmt fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
  put32(out, 16);
  put16(out, 1);  // integer PCM
  put16(out, channels);
  put32(out, rate);
  // Bytes per second; 44100 Hz stereo gives 176400.
  put32(out, rate * channels * 2);
  put16(out, static_cast<std::uint16_t>(channels * 2));
  put16(out, 16);
  put_tag(out, "data");
  put32(out, data_bytes);
  for (float s : clip.samples) {
    // Scaling by 32767 maps -1 and 1 to -32767 and 32767, so the rounded value fits 16 bits.
    const auto v = static_cast<std::int16_t>(std::lround(static_cast<double>(s) * 32767.0));
    put16(out, static_cast<std::uint16_t>(v));
  }
  return out;
}

}  // namespace

std::optional<std::string> write_wav(const std::filesystem::path& path, const PcmClip& clip) {
  if (auto problem = check(clip)) return "cannot write " + quoted(path) + ": " + *problem;
  const std::vector<unsigned char> bytes = encode(clip);

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return "cannot open " + quoted(path) + " for writing: " + std::strerror(errno);
  const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Saved before fclose, which can overwrite errno.
  const int write_errno = errno;
  // fclose flushes, so a full disk can surface only here.
  const bool closed = std::fclose(file) == 0;
  if (!wrote || !closed) {
    std::error_code ignored;
    // Removes the partial file so no truncated clip stays behind; a failed removal is ignored
    // because the write error is what gets reported.
    std::filesystem::remove(path, ignored);
    return "cannot write " + quoted(path) + ": " + std::strerror(wrote ? errno : write_errno);
  }
  return std::nullopt;
}

}  // namespace sg::synth
