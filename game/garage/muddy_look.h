// muddy_look.h — a car that drove through mud stays muddy until its next wash: on the object
// that draws a vehicle's body, its child mud picture (inactive in the scene) shows while the
// store says the vehicle is muddy ("Garage.Muddy.<vehicle>"). The drive's puddles splash it on;
// the wash station's last stage washes it off.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace sg {

class Store;

class MuddyLook : public Component {
 public:
  static constexpr float kSplashSeconds = 0.25f;

  Ref<GameObject> mud;   // the mud picture over the body; empty: the child named "Mud"
  std::string vehicle;   // empty: read off the body's picture, as VehicleStickers does

  void start() override;
  // Mud from a puddle: shown at once (fading in) and kept in the store.
  void Splash();
  bool muddy() const;
  std::string vehicleName() const;
};

namespace garage {
bool isMuddy(const Store& store, std::string_view vehicle);
void setMuddy(Store& store, std::string_view vehicle, bool muddy);
}  // namespace garage

}  // namespace sg
