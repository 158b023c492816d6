// main_scene.h — the car drive's controller, on the main camera's object: picks the chosen
// car when the scene is created (before anything starts), counts the drive's coins and pays
// them into the wallet at the finish. Reached through `instance`.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace sg {

class MainScene : public Component {
 public:
  static inline Ref<MainScene> instance;

  std::vector<Ref<GameObject>> CarsSimpleCollection, CarsSportCollection, CarsEmergencyCollection;
  Ref<GameObject> SelctedCar;
  Ref<GameObject> NExtBtn;
  // The finish arch and flag: they step aside while the finish panel is up, so none of them
  // peeks out round the panel as if it were part of it.
  std::vector<Ref<GameObject>> finishDressing;
  Ref<Text> CoinsText;
  std::int32_t coinsCounter = 0;

  // The drive callers use; throws (and so is logged) when the scene has none.
  static MainScene& current();

  // Awake, not start: the camera follow and the car's own parts start from the chosen car.
  void awake() override;

  void Adding_COins();
  void Active_FinalBtn();
  // The coin text (and the finish panel that mirrors it) counts up from `from` to `to`, at
  // once without a RisingCount: after a claim or the video it shows all the wallet received.
  void showCoinsRising(int from, int to);
  // How long that takes.
  float coinsRiseSeconds() const;
};

}  // namespace sg
