// loading_scene.h — the loading screen's pass: the caption by network reachability, the bar
// filled to 0.99 (over 4 s while the medium rectangle shows, so the ad is seen; over 0.6 s
// when none shows, so a child never waits on nothing), then to 1 over 0.075 s, then the scene
// GameManager::sceneNumber names. It waits for nothing else.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/image.h"

namespace sg {

class LoadingScene : public Component {
 public:
  static constexpr float kFillSeconds = 4.0f;       // with the rectangle on screen
  static constexpr float kQuickFillSeconds = 0.6f;  // with no ad to see
  static constexpr float kFillTo = 0.99f;
  static constexpr float kCompleteSeconds = 0.075f;

  Ref<Image> fillBar;
  Ref<Image> loading;
  Ref<Image> loadingAd;

  void start() override;
  void ComplateLoading();

 private:
  void barReachedEnd();
};

}  // namespace sg
