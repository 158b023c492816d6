// parent_gate.h — the grown-ups' gate in front of links out of the game and of the ad
// consent: three small products written as words, their answers typed on a number pad. Only
// the whole right answer runs `onPass` (and the one-off callback of OpenFor); a wrong digit, a
// tap beside the pad or the Back key closes the panel. After three wrong answers in a row
// every gate rests for 30 s, showing a wordless "ask a grown-up" picture instead of the pad;
// the rest is kept in the store, so closing and starting the game again does not end it. The
// panel is the prefab `parent_gate`, whose root object is `ParentGate`.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/menus/gate_question.h"

namespace sg {

class ParentGate : public Component {
 public:
  static constexpr int kWrongAnswersBeforeRest = 3;
  static constexpr double kRestSeconds = 30;

  Ref<GameObject> panel;    // the "ParentGate" panel, inactive until opened
  Ref<GameObject> quiz;     // the question, the typed digits and the pad
  Ref<GameObject> rest;     // the "ask a grown-up" picture
  Ref<Text> question;       // "seven times eight, nine times four, six times three"
  Ref<Text> answer;         // the digits typed so far
  std::vector<ButtonBinding> onPass;
  std::string typed;        // readable by scenarios

  // Shared by every gate of the process, so that changing screens does not reset them.
  static inline int wrongInARow = 0;
  static inline double restUntil = -1;  // wall-clock seconds (Clock::wallSeconds)
  static inline bool restRead = false;  // restUntil has been read from the store
  static constexpr const char* kRestUntilKey = "GrownUps.GateRestUntilMs";  // since the epoch

  void update() override;

  // A fresh question (or the rest picture while resting).
  void Open();
  // The same, and `passed` runs once if this opening is passed.
  void OpenFor(std::function<void()> passed);
  void Close();
  // A key of the pad, 0 to 9.
  void Press(int digit);

  bool isOpen() const;
  bool resting() const;
  // What a grown-up would type now (scenarios' `gate pass`).
  std::string expectedAnswer() const { return asked_.answer(); }

  // The Back key is the gate's while it is open and in the frame it closed.
  bool holdsBackKey() const;

 private:
  void showQuestionOrRest();
  void wrongAnswer();
  GateQuestion asked_;
  std::function<void()> passed_;
  long closedFrame_ = -1;
};

}  // namespace sg
