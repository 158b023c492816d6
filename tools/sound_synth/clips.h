// clips.h — the table of every clip the game ships: file name (without .wav) and the recipe that makes it.
// The build reads the names straight out of the table in clips.cpp, so a new clip needs only a new row.
#pragma once

#include <span>

#include "tools/sound_synth/wav_writer.h"

namespace sg::synth {

struct ClipRecipe {
  const char* name;
  PcmClip (*make)();
};

std::span<const ClipRecipe> clip_recipes();

}  // namespace sg::synth
