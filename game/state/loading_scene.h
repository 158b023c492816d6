// loading_scene.h — the loading screen's pass: the caption by network reachability, the bar
// filled to 0.99 over 4 s, then to 1 over 0.075 s, then the scene GameManager::sceneNumber
// names. It waits for nothing else.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/image.h"

namespace sg {

class LoadingScene : public Component {
 public:
  static constexpr float kFillSeconds = 4.0f;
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
