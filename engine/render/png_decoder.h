// png_decoder.h — reads back an 8-bit RGB or RGBA PNG that is not interlaced (what encodePng
// writes), checking every chunk's CRC: for tests and checks of pictures the game saved.
#pragma once

#include <string_view>

#include "engine/render/video_device.h"

namespace sg {

// RGBA pixels (alpha 255 for RGB). Throws std::runtime_error saying what is wrong with the bytes.
Pixels decodePng(std::string_view bytes);

}  // namespace sg
