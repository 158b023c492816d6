// The clips the build ships: every synthesised clip is encoded as Ogg Vorbis under the same
// name, SDL2_mixer plays it for as long as the WAV it came from, and a silent device reads
// the same length from the Ogg headers; a file that is not Ogg Vorbis is refused by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/ogg_vorbis_length.h"
#include "engine/backends/sdl/sdl_audio.h"
#include "engine/core/asset_library.h"
#include "engine/core/engine.h"
#include "tests/unit/support/engine_fixture.h"
#include "tools/sound_synth/clips.h"

namespace sg::test {
namespace {

const std::filesystem::path kBuilt = SG_BUILD_DIR "/content/sounds";
const std::filesystem::path kWav = SG_BUILD_DIR "/sound-wav";

TEST(OggClips, EveryClipShipsAsOggWithTheLengthOfItsWav) {
  auto device = createSdlAudio({.headless = true, .channels = 2, .driver = {}});
  for (const auto& recipe : synth::clip_recipes()) {
    SCOPED_TRACE(recipe.name);
    auto ogg = kBuilt / (std::string(recipe.name) + ".ogg");
    ASSERT_TRUE(std::filesystem::is_regular_file(ogg)) << "build the `sounds` target first";
    double wav = sdlWavLength(kWav / (std::string(recipe.name) + ".wav"));
    EXPECT_NEAR(oggVorbisLength(ogg), wav, 0.001);
    EXPECT_NEAR(device->loadClip(ogg)->length, wav, 0.001);  // as the mixer device times it
  }
}

TEST(OggClips, PreloadedClipsAreTheClipsALoadWouldGive) {
  std::vector<std::filesystem::path> files;
  for (const auto& recipe : synth::clip_recipes()) files.push_back(kBuilt / (std::string(recipe.name) + ".ogg"));
  files.push_back(kBuilt / "no_such_clip.ogg");
  auto device = createSdlAudio({.headless = true, .channels = 2, .driver = {}});
  device->preload(files);
  // Last first: most are still queued or being decoded when they are asked for.
  for (auto it = files.rbegin() + 1; it != files.rend(); ++it) {
    SCOPED_TRACE(it->string());
    double wav = sdlWavLength(kWav / it->filename().replace_extension(".wav"));
    EXPECT_NEAR(device->loadClip(*it)->length, wav, 0.001);
  }
  EXPECT_THROW(device->loadClip(files.back()), std::runtime_error);
}

TEST(OggClips, ScenesNameClipsAsBeforeAndFindTheOgg) {
  Engine engine({.headless = true, .withSystems = false});
  auto file = AssetLibrary::instance().locate("clip", "coin");
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->extension(), ".ogg");
}

TEST(OggClips, AFileThatIsNotOggVorbisIsRefusedByName) {
  TempDir dir;
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"not ogg", "RIFF, but not really"},
      {"an ogg page without a vorbis header", std::string("OggS") + std::string(40, '\0')},
      {"headers without audio", std::string("OggS") + std::string(20, '\0') + "\x01vorbis" + std::string(9, '\x01')},
      {"cut short in its last page", std::string("OggS") + std::string(20, '\0') + "\x01vorbis" + std::string(9, '\x01') + "OggS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto file = dir.path() / "clip.ogg";
    std::ofstream(file, std::ios::binary) << c.bytes;
    try {
      oggVorbisLength(file);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("clip.ogg"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace sg::test
