// main.cpp — the build step: renders every clip in the table and writes it into the given folder.
// Any failure names the clip or file and exits non-zero, so a broken sound fails the build.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/sound_synth/clips.h"
#include "tools/sound_synth/wav_writer.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 2) {
    std::fprintf(stderr, "usage: sound_synth OUTPUT_DIR\n");
    return 2;
  }
  const fs::path dir = argv[1];
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "sound_synth: cannot create output directory '%s': %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }

  for (const sg::synth::ClipRecipe& recipe : sg::synth::clip_recipes()) {
    const fs::path file = dir / (std::string(recipe.name) + ".wav");
    sg::synth::PcmClip clip;
    try {
      clip = recipe.make();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "sound_synth: cannot make '%s': %s\n", file.c_str(), e.what());
      return 1;
    }
    if (auto error = sg::synth::write_wav(file, clip)) {
      std::fprintf(stderr, "sound_synth: %s\n", error->c_str());
      return 1;
    }
  }
  std::printf("sound_synth: wrote %zu clips to %s\n", sg::synth::clip_recipes().size(), dir.c_str());
  return 0;
}
