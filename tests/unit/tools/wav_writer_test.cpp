// wav_writer_test.cpp — reads back what write_wav stored: the RIFF header, the sizes and the samples,
// and checks that bad clips and unwritable paths are refused with a message naming the file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "tools/sound_synth/wav_writer.h"

namespace {

namespace fs = std::filesystem;
using sg::synth::PcmClip;
using sg::synth::write_wav;

// Returns a path without creating the file. A leftover from an earlier run is deleted, since it
// would break the check that refused clips leave nothing behind.
fs::path scratch(const std::string& name) {
  const fs::path dir = fs::path(::testing::TempDir()) / "wav_writer_test";
  fs::create_directories(dir);
  fs::path file = dir / name;
  fs::remove(file);
  return file;
}

std::vector<unsigned char> slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t u32(const std::vector<unsigned char>& b, std::size_t at) {
  // Lowest byte first: 44 AC 00 00 in hex reads as 44100. The top byte is widened to unsigned
  // before the shift, as 128 or more shifted by 24 does not fit a signed int. at() throws on a
  // short file.
  return b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 | static_cast<std::uint32_t>(b.at(at + 3)) << 24;
}
std::uint16_t u16(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b.at(at) | b.at(at + 1) << 8);
}
std::string tag(const std::vector<unsigned char>& b, std::size_t at) {
  // Unlike the number readers this does not check the range, so the caller must know that four
  // bytes are there.
  return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
}

struct RoundTrip {
  const char* name;
  PcmClip clip;
  std::vector<std::int16_t> expected;
};

TEST(WavWriter, HeaderAndSamplesReadBack) {
  // The values fit a scale of 32767: 0.5 gives 16383.5, rounded to 16384, and -1 gives -32767, not
  // -32768.
  const std::vector<RoundTrip> cases = {
      {"mono", {44100, 1, {0.0f, 0.5f, -0.5f, 1.0f, -1.0f}}, {0, 16384, -16384, 32767, -32767}},
      {"stereo", {22050, 2, {0.25f, -0.25f, 1.0f, 0.0f}}, {8192, -8192, 32767, 0}},
      {"empty", {48000, 1, {}}, {}},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = scratch(std::string(c.name) + ".wav");
    // write_wav returns an error text, so an empty result means success.
    ASSERT_FALSE(write_wav(file, c.clip).has_value());

    const std::vector<unsigned char> b = slurp(file);
    // Two bytes per sample, counted over both channels: the stereo row has 4 samples and so 8
    // bytes.
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(c.expected.size() * 2);
    const auto channels = static_cast<std::uint16_t>(c.clip.channels);
    const auto rate = static_cast<std::uint32_t>(c.clip.sample_rate);
    // Stops the test on a wrong size, because the reads below need the whole header.
    ASSERT_EQ(b.size(), 44u + data_bytes);
    EXPECT_EQ(tag(b, 0), "RIFF");
    // The RIFF size leaves out the tag and the size field itself: the mono file has 54 bytes and
    // stores 46.
    EXPECT_EQ(u32(b, 4), b.size() - 8);
    EXPECT_EQ(tag(b, 8), "WAVE");
    EXPECT_EQ(tag(b, 12), "fmt ");
    EXPECT_EQ(u32(b, 16), 16u);
    EXPECT_EQ(u16(b, 20), 1u);  // integer PCM
    EXPECT_EQ(u16(b, 22), channels);
    EXPECT_EQ(u32(b, 24), rate);
    EXPECT_EQ(u32(b, 28), rate * channels * 2);  // byte rate
    EXPECT_EQ(u16(b, 32), channels * 2);          // block align
    EXPECT_EQ(u16(b, 34), 16u);
    EXPECT_EQ(tag(b, 36), "data");
    EXPECT_EQ(u32(b, 40), data_bytes);
    // The cast to a signed type restores the sign: 49152 reads as -16384.
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(static_cast<std::int16_t>(u16(b, 44 + 2 * i)), c.expected[i]) << "sample " << i;
  }
}

TEST(WavWriter, MissingDirectoryIsReportedWithThePath) {
  // scratch has created the parent folder, so no_such_dir is the only part of the path that is
  // missing.
  const fs::path file = scratch("x").parent_path() / "no_such_dir" / "click.wav";
  const auto error = write_wav(file, {44100, 1, {0.0f, 0.1f}});
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find(file.string()), std::string::npos) << *error;
  EXPECT_NE(error->find("No such file or directory"), std::string::npos) << *error;
}

TEST(WavWriter, BadClipsAreRefusedAndNothingIsWritten) {
  struct Bad {
    const char* name;
    PcmClip clip;
    const char* problem;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each row breaks one rule, and samples are numbered from 0 across channels. 1.5 is refused
  // rather than clipped to full volume.
  const std::vector<Bad> cases = {
      {"zero_rate", {0, 1, {0.0f}}, "sample rate 0"},
      {"three_channels", {44100, 3, {0.0f, 0.0f, 0.0f}}, "channel count 3"},
      {"half_frame", {44100, 2, {0.0f, 0.0f, 0.0f}}, "3 samples do not make whole 2-channel frames"},
      {"nan", {44100, 1, {0.0f, 0.0f, nan}}, "sample 2 is nan"},
      {"too_loud", {44100, 1, {0.0f, 1.5f}}, "sample 1 is 1.5"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = scratch(std::string(c.name) + ".wav");
    const auto error = write_wav(file, c.clip);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(file.string()), std::string::npos) << *error;
    EXPECT_NE(error->find(c.problem), std::string::npos) << *error;
    // scratch removed any older file, so one found here would come from the refused call.
    EXPECT_FALSE(fs::exists(file));
  }
}

}  // namespace
