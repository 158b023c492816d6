// one_switch.h — one-switch play: the whole game with one input, a touch anywhere or the Space
// key. It looks at the controls marked as switch choices (SwitchChoice) that can be pressed
// now. With one, the switch presses it; with several, the highlight steps through them every
// kStepSeconds and the switch presses the one highlighted. A hold choice (a pedal, the
// throttle) is pressed by one switch press and let go of by the next, or when the game moves
// on. Nothing needs a drag, a hold or a quick double press. Grown-ups' screens (the corner, the
// gate, the consent form, the sleeping garage) take touches as ever, and a touch on the
// grown-ups' door (GrownUpsDoor) goes through as a touch. One lives for the process, in the kept scene,
// made from the first scene when the grown-ups have switched it on, or when they do.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/access/switch_highlight.h"

namespace sg {

class OneSwitch : public Component {
 public:
  static constexpr double kStepSeconds = 1.5;

  static inline Ref<OneSwitch> instance;
  static OneSwitch& ensure();
  // Switches one-switch play on or off for the process (the store keeps the grown-ups' choice).
  static void apply(bool on);

  bool on = false;
  // What the switch would press now, and how many choices there are (for checks).
  GameObject* highlighted() const { return highlighted_.get(); }
  int choiceCount() const { return static_cast<int>(choices_.size()); }
  GameObject* holding() const { return holding_.get(); }

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  // The live choices this frame, in scene order; the topmost overlay's only, when one is up.
  std::vector<GameObject*> liveChoices() const;
  bool grownUpsScreen() const;
  void press(GameObject& choice);
  void letGo();
  // Where the ring starts on a new set of choices: the first, or the one a closed panel was opened from.
  std::size_t comeBackStep();

  std::vector<Ref<GameObject>> choices_;
  Ref<GameObject> highlighted_;
  Ref<GameObject> holding_;
  Ref<GameObject> openedFrom_;  // the choice whose panel is open: the ring comes back to it
  std::size_t step_ = 0;
  double stepClock_ = 0;
  bool releaseNext_ = false;  // a tap's release goes out in the frame after its press
  SwitchHighlight ring_;
};

}  // namespace sg
