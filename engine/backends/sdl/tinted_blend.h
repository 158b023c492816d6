// tinted_blend.h — one row of a picture blended onto the software target with a tint applied on
// the way: each channel times its tint byte / 255 (SDL's colour and alpha modulation), then
// d + ((s - d) * a >> 8) per channel with alpha left opaque (SDL's run-length blend). These are
// exactly the pixels of a copy tinted once and drawn by its spans (span_copy.h), so a picture
// whose tint or size changes every frame (a fade, a pulse, a particle) looks as it does once it
// holds still, for a fraction of the work of SDL's modulated blit.
#pragma once

#include <cstdint>

namespace sg {

// `tint` holds each channel's factor in that channel's byte of the picture's layout (alpha in
// the top byte); 0xffffffff leaves the picture as it is.
void blendTintedRow(const std::uint32_t* from, std::uint32_t* to, int n, std::uint32_t tint);

// One pixel as blendTintedRow draws it over `under`.
std::uint32_t tintedOver(std::uint32_t pixel, std::uint32_t under, std::uint32_t tint);

}  // namespace sg
