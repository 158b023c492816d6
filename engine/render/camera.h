// camera.h — the orthographic camera that frames the world. Its object's transform is the
// truth for where it looks; it frames the layout area (the screen above a reserved banner
// strip, engine/render/layout_area.h), centred there, and the world runs on beneath. The main
// camera is the first active Camera tagged "MainCamera", else the first active Camera.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/bounds2d.h"
#include "engine/render/video_device.h"

namespace sg {

class Camera : public Component {
 public:
  // Half the layout area's height in world units.
  float orthographicSize = 5;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

  // Null when no camera is active.
  static Camera* main();

  // Screen pixels (origin top-left, y down) and a depth in front of the camera → world
  // x, y and z = camera z + depth.
  Vec3 screenToWorld(Vec3 screen) const;
  // World → screen pixels, with z the depth in front of the camera.
  Vec3 worldToScreen(Vec3 world) const;
  // World units per screen pixel at the current screen size.
  float unitsPerPixel() const;
  // The screen rectangle a world box covers.
  ScreenRect boxOnScreen(const Bounds2D& box) const;
};

}  // namespace sg
