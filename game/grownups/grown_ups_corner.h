// grown_ups_corner.h — the grown-ups' corner, reached through the gate: the daily play limit,
// the music and effects switches, one-switch play and calm mode, the reward-video switch,
// the ad choices, the privacy notice and start again (behind a second, plainly worded
// question). Every choice is saved at once and shown at once. No ad shows here (its scene
// is an AdFreeScreen).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace sg {

class GrownUpsCorner : public Component {
 public:
  static constexpr int kMenuScene = 1;

  // One marker per limit of the choices (off, 10, 20, 30 minutes), shown on the chosen one.
  std::vector<Ref<GameObject>> timerMarks;
  Ref<Text> playedToday;  // "Played today: 4 min"
  Ref<GameObject> musicOff;    // the cross over the music switch
  Ref<GameObject> effectsOff;  // the cross over the effects switch
  Ref<GameObject> videosOff;   // the cross over the reward-video switch
  Ref<GameObject> oneSwitchOff;  // the cross over the one-switch switch
  Ref<GameObject> calmOff;       // the cross over the calm switch
  Ref<GameObject> adsDeclined;   // the cross over the ad choices' tick, while the answer is no
  Ref<GameObject> notice;      // the privacy notice, inactive in the scene
  Ref<GameObject> confirm;     // the start-again question, inactive in the scene
  Ref<Text> status;            // a short line after a change ("All progress cleared")

  void start() override;
  void update() override;

  void SetTimer(int choice);
  void ToggleMusic();
  void ToggleEffects();
  void ToggleRewardVideos();
  void ToggleOneSwitch();
  void ToggleCalm();
  void AdChoices();
  void ShowNotice();
  void HideNotice();
  void AskStartAgain();
  void KeepProgress();
  void StartAgain();
  void Back();

 private:
  void refresh();
  float sinceRefresh_ = 0;
  std::string savingLineShown_;  // what the status line says about saving, if anything
};

}  // namespace sg
