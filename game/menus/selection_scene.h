// selection_scene.h — the category screen: the four category icons slide to the left and
// are dealt out into a row like cards, a car hops in, and each icon sets the category the
// vehicle screen shows.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/rect_transform.h"

namespace sg {

class SelectionScene : public Component {
 public:
  static constexpr float kStackX = -625;
  static constexpr float kOpeningSeconds = 1;
  static constexpr float kDealSeconds = 0.5f;
  static constexpr float kDealHop = 1;
  static constexpr int kDealHops = 2;
  static constexpr float kRowY = -170;
  static constexpr float kSecondX = -204;
  static constexpr float kThirdX = 211;
  static constexpr float kFourthX = 625;

  std::vector<Ref<RectTransform>> AllCars;  // at least four; 0 stays at the left
  Ref<GameObject> Car;

  void start() override;

  void CallingSelection_Vehicle(int temp);
  void MoveToNextPos();

 private:
  // A two-hop jump of icon i to (x, row y).
  TweenHandle dealTo(std::size_t i, float x);
};

}  // namespace sg
