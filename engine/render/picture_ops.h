// picture_ops.h — small operations on read-back pixels: cutting out a part of the frame and
// scaling it to a fixed size (a photo keeps the same size whatever the screen).
#pragma once

#include "engine/render/video_device.h"

namespace sg {

// The part of `pixels` inside `area` (whole pixels, clipped to the picture); empty when they
// do not meet.
Pixels cropped(const Pixels& pixels, ScreenRect area);
// `pixels` resampled to width x height: each output pixel averages the source pixels it
// covers (or the nearest one when growing). Throws std::invalid_argument for a size below 1.
Pixels scaledTo(const Pixels& pixels, int width, int height);

}  // namespace sg
