// match_width.h — keeps a fixed world width across the screen, whatever its aspect ratio:
// every frame the camera's orthographic size follows the layout area's pixel size (the screen
// above a reserved banner strip), so a wide phone, a 4:3 tablet and a desktop window all show
// the whole play area side to side. An area wider than 19.5:9 is fitted as a 19.5:9 one
// (engine/render/layout_area.h), the rest being margin at the sides.
#pragma once

#include "engine/core/component.h"
#include "engine/render/camera.h"

namespace sg {

class MatchWidth : public Component {
 public:
  // World units that must fit across the screen.
  float sceneWidth = 10;
  // 0: the width fits whatever the shape. Else a screen wider than this shape shows the world
  // as this shape would, height and all, with more of it at the sides: a station whose floor
  // and controls must not be cut off keeps them on a 19.5:9 phone.
  float widestShape = 0;
  // The camera on this object, found when the component starts.
  Ref<Camera> _camera;

  // Half the visible height for a screen of this many pixels, in the order the game has
  // always computed it (width first, then height), so sizes repeat to the last bit.
  static float orthographicSizeFor(float sceneWidth, int screenWidth, int screenHeight);

  void start() override;
  void update() override;

 private:
  void fit();
};

}  // namespace sg
