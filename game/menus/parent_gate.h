// parent_gate.h — the grown-ups' gate in front of links out of the game: a sum of two
// one-digit numbers (always 10 to 18) answered on a number pad. Only the right two digits
// run `onPass`; a wrong digit, a tap beside the pad or the Back key closes the panel. Two
// random taps pass it once in a hundred.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace sg {

class ParentGate : public Component {
 public:
  Ref<GameObject> panel;  // the "ParentGate" panel, inactive in the scene
  Ref<Text> question;     // "7 + 5 ="
  Ref<Text> answer;       // the digits typed so far
  std::vector<ButtonBinding> onPass;
  // The sum on show, and what has been typed (readable by scenarios).
  int first = 0;
  int second = 0;
  std::string typed;

  void update() override;

  // A fresh sum, never the one shown last time.
  void Open();
  void Close();
  // A key of the pad, 0 to 9.
  void Press(int digit);

  // The Back key is the gate's while it is open and in the frame it closed.
  bool holdsBackKey() const;

 private:
  void drawSum();
  long closedFrame_ = -1;
};

}  // namespace sg
