// png_encoder.h — turns read-back pixels into the bytes of an 8-bit RGB PNG, for pictures the
// game keeps (a vehicle's photo). Each row is filtered by whichever of the five PNG filters
// packs it smallest, then deflated at the best level: cartoon art comes out small.
#pragma once

#include <string>

#include "engine/render/video_device.h"

namespace sg {

// Alpha is dropped (a photo is opaque). Throws std::invalid_argument for an empty picture or
// one whose pixel buffer does not match its size.
std::string encodePng(const Pixels& pixels);

}  // namespace sg
