// play_timer.h — the grown-ups' daily play limit. It counts all of today's play while a
// playing scene is open and the window has focus (with a limit or without, and after the
// limit too), keeps today's total in the store by calendar day, and once the limit is reached
// never cuts a station short: the next scene asked for becomes the sleeping garage. Waking
// the garage gives ten more minutes from then on, kept beside the day's total; the total
// itself is never lowered. One timer lives for the process, kept across scenes, from the first scene
// of a game with a limit or from the moment the corner sets one.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/scene/build_list.h"

namespace sg {

class PlayTimer : public Component {
 public:
  static constexpr const char* kSleepScene = "GoodNight";
  static constexpr const char* kCornerScene = "GrownUps";
  // Whole seconds are saved this often while play goes on (and whenever the limit is reached).
  static constexpr double kSaveEverySeconds = 5;
  // What the grown-ups' gate gives when it wakes the garage.
  static constexpr int kWakeMinutes = 10;

  static inline Ref<PlayTimer> instance;
  // The process's timer, made on first need in the kept scene.
  static PlayTimer& ensure();

  double playedSeconds = 0;  // today's, including this run
  double extraSeconds = 0;   // today's time beyond the limit, given by waking the garage
  int limitMinutes = 0;      // 0: no limit
  int day = 0;               // the yyyymmdd the count belongs to

  bool timeUp() const { return limitMinutes > 0 && playedSeconds >= limitMinutes * 60.0 + extraSeconds; }
  // Whether the open scene is play that counts (not the splash, the menu, the corner or the night).
  static bool counts(const std::string& sceneName);

  void awake() override;
  void update() override;
  void onDestroy() override;

  // The corner changed the limit.
  void reloadLimit();
  // The gate woke the garage: ten minutes more today, then on to where the child was going.
  void WakeForMoreTime();
  // Start again cleared today's record.
  void forgetToday();

 private:
  void readToday();
  void save();
  std::optional<std::string> redirect(const BuildEntry& requested);

  double lastSaved_ = 0;
  double sinceDayCheck_ = 0;
  bool timeUpLogged_ = false;
  // A day later than today that a wrong clock recorded play under; that day, come round,
  // carries on with today's count rather than giving the time again.
  int laterDay_ = 0;
  std::optional<BuildEntry> interrupted_;
};

}  // namespace sg
