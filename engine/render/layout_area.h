// layout_area.h — the part of the screen the game lays out: the screen minus the strip the
// platform reserves along its bottom edge (a banner's, set by the ad layer while a banner may
// show). Canvases that match the screen, the cameras and whatever keeps to the view's edges
// fit this area; only backdrops run on beneath the strip.
#pragma once

#include "engine/render/video_device.h"

namespace sg {

class LayoutArea {
 public:
  // Screen pixels kept free along the bottom edge; 0 gives the whole screen back.
  static void reserveBottom(int pixels);
  static int reservedBottom();
  // The area in window pixels at the current screen size: the full width, from the top down
  // to the strip. A strip taller than the screen still leaves one row, so nothing divides by 0.
  static ScreenRect rect();

  // The widest shape the game is laid out for: a 19.5:9 phone. A wider area (such a phone
  // with a banner strip) is fitted as if it were this wide, and the rest is side margin, so
  // what a scene keeps within that shape is always on screen.
  static constexpr float kWidestShape = 19.5f / 9.0f;
  // The size that canvases and cameras fit: the area, no wider than kWidestShape.
  static Vec2 fitSize();
};

}  // namespace sg
