// car_wash_service.h — what one vehicle brings to the wash: its items for every stage and
// its own row of stage buttons, handed to the station when the vehicle's dirt set wakes
// (or, if it wakes first, as soon as the station starts).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace sg {

class WashingScene;

class CarWashService : public Component {
 public:
  std::vector<Ref<GameObject>> ActiveLeaf;
  std::vector<Ref<GameObject>> ActivePaintColor;
  std::vector<Ref<GameObject>> ActiveBubbles;
  std::vector<Ref<GameObject>> ActiveStick;
  std::vector<Ref<GameObject>> ActiveDirt;
  std::vector<Ref<GameObject>> ActiveMud;
  std::vector<Ref<Button>> AllBtns;

  void onEnable() override;
  void handOverTo(WashingScene& station);
};

}  // namespace sg
