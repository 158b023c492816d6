// selection_scene2.h — the vehicle screen: shows the panel of the chosen category, and each
// vehicle button sets which vehicle of that category the stations show.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace sg {

class SelectionScene2 : public Component {
 public:
  std::vector<Ref<GameObject>> CollectionBtn;  // one panel per category, in category order

  void start() override;
  void CallingSelection_Vehicle(int temp);
};

}  // namespace sg
