// ogg_vorbis_length.h — the length of an Ogg Vorbis file read from its headers alone: the
// sample rate of the identification header and the last page's sample position, so a
// silent device can time a clip without decoding it.
#pragma once

#include <filesystem>

namespace sg {

// True when the file starts like an Ogg stream ("OggS").
bool isOggFile(const std::filesystem::path& file);
// Seconds of audio; throws std::runtime_error naming the file and what is wrong.
double oggVorbisLength(const std::filesystem::path& file);

}  // namespace sg
