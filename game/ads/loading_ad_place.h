// loading_ad_place.h — gives the medium rectangle a place of its own on the loading screen:
// while the rectangle shows, the caption and the bar move into the wider free side beside it
// (smaller, when that side is narrower than they are), so neither covers the other; when it
// hides they go back where the scene put them.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/video_device.h"

namespace sg {

class LoadingAdPlace : public Component {
 public:
  std::vector<Ref<GameObject>> moveAside;  // UI objects: the captions and the bar
  float margin = 40;                       // reference pixels kept clear of the rectangle

  void start() override;
  void update() override { place(); }

 private:
  struct Home {
    Vec2 anchoredPosition;
    Vec3 scale;
  };
  void place();
  void makeRoom(GameObject& object, const Home& home, const ScreenRect& ad);
  std::vector<Home> homes_;
};

}  // namespace sg
