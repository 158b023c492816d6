// star_station.h — what the stage row's look and the bar's star lamps read from a station
// that gives stars: its stage buttons in order, how many stages are done, which stars the
// current stage has given. The wash and the polish stations are such stations; the open
// scene's running one is found through `running()`.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace sg {

class Component;
class GameObject;

class StarStation {
 public:
  virtual ~StarStation() = default;

  virtual const std::vector<Ref<Button>>& stageButtons() const = 0;
  // Buttons before this index are done, the one at it is the current one.
  virtual std::size_t stagesDone() const = 0;
  virtual bool starGiven(int n) const = 0;
  // The button that leads on once every stage is done (shown only then), or null.
  virtual GameObject* finishButton() const = 0;

  // The station of the open scene, or null once it is gone.
  static const StarStation* running();

 protected:
  // Called by the station as it starts.
  void startGivingStars(Component& self);

 private:
  friend struct StarStationReset;
  static inline Ref<Component> runningComponent_;
  static inline const StarStation* running_ = nullptr;
};

// A stage button's turn: usable or not, pulsing or not. A pulse stopped mid-beat goes back
// to the button's own size, so an idle button never stays enlarged.
void setStageButton(Button& button, bool usable, bool pulse);

}  // namespace sg
