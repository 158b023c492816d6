#include "game/grownups/play_timer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "game/grownups/grown_ups_settings.h"
#include "platform/daily_rewards/calendar_date.h"

namespace sg {

SG_CLASS_WIDE_STATE(PlayTimer) { PlayTimer::instance.reset(); }

SG_REFLECT(PlayTimer) {
  t.field("playedSeconds", &PlayTimer::playedSeconds);
  t.field("limitMinutes", &PlayTimer::limitMinutes);
  t.field("day", &PlayTimer::day);
  t.property<bool>("timeUp", [](const PlayTimer& p) { return p.timeUp(); });
  t.op("WakeForMoreTime", &PlayTimer::WakeForMoreTime);
}

namespace {
constexpr const char* kMenuScene = "0.MainMenu";
constexpr const char* kSplashScene = "Splash";

// Only a game with a limit needs a timer from the start; the corner makes one when a limit is set.
[[maybe_unused]] const bool gMadeAfterFirstScene = [] {
  // Static initialisation runs before the engine exists, so reading the limit waits until the
  // first scene has loaded.
  SceneManager::afterFirstSceneLoad([] {
    if (grown_ups::timerMinutes() > 0) PlayTimer::ensure();
  });
  return true;
}();
}  // namespace

PlayTimer& PlayTimer::ensure() {
  if (PlayTimer* timer = instance.get()) return *timer;
  Scene& kept = Engine::get().world().persistentScene();
  GameObject& holder = kept.addRoot(std::make_unique<GameObject>("PlayTimer"));
  return holder.addComponent<PlayTimer>();
}

bool PlayTimer::counts(const std::string& sceneName) {
  return !sceneName.empty() && sceneName != kSplashScene && sceneName != kMenuScene && sceneName != kCornerScene &&
         sceneName != kSleepScene;
}

void PlayTimer::awake() {
  instance = this;
  reloadLimit();
  readToday();
  // The redirect captures `this`, so `onDestroy` has to take it out again before the timer is
  // gone.
  Engine::get().scenes().setOpenRedirect([this](const BuildEntry& e) { return redirect(e); });
}

void PlayTimer::onDestroy() {
  if (instance.get() == this) instance.reset();
  Engine* engine = Engine::tryGet();
  if (!engine) return;
  if (playedSeconds > lastSaved_) save();  // the seconds since the last save
  if (SceneManager* scenes = engine->tryScenes()) scenes->setOpenRedirect({});
}

void PlayTimer::reloadLimit() {
  limitMinutes = grown_ups::timerMinutes();
  // Raising the limit above today's count arms the log line again; a limit already passed, say 10
  // minutes after 15 played, counts as logged.
  timeUpLogged_ = timeUp();
}

void PlayTimer::readToday() {
  const int today = calendarToday().asNumber();
  Store* s = grown_ups::store();
  const std::int64_t recorded = s ? s->getInt(grown_ups::kPlayedDate) : 0;
  const std::int64_t later = s ? s->getInt(grown_ups::kPlayedLaterDay) : 0;
  const double recordedSeconds = s ? static_cast<double>(std::max<std::int64_t>(0, s->getInt(grown_ups::kPlayedSeconds))) : 0;
  // What waking the garage gave goes with the record's time.
  const double recordedExtra = s ? static_cast<double>(std::max<std::int64_t>(0, s->getInt(grown_ups::kExtraSeconds))) : 0;
  day = today;
  if (recorded > today) {
    // A record of a later day: the clock is wrong now or was then. Today carries on with
    // that record's time, so none is given twice, and the record is dated today, so it lasts
    // this one day and no later day is ever locked out by it.
    log::info("play timer: the recorded day " + std::to_string(recorded) + " is after today (" + std::to_string(today) +
              "), so the clock was wrong; today carries on with its " + std::to_string(static_cast<long long>(recordedSeconds)) +
              " s of play");
    playedSeconds = recordedSeconds;
    extraSeconds = recordedExtra;
    laterDay_ = static_cast<int>(recorded);
    save();
  } else if (recorded == today) {
    playedSeconds = recordedSeconds;
    extraSeconds = recordedExtra;
    laterDay_ = static_cast<int>(later);
  } else if (recorded && later == today) {
    // The later day a wrong clock had already played under, come round for real: no new time.
    playedSeconds = recordedSeconds;
    extraSeconds = recordedExtra;
    laterDay_ = 0;
    save();
  } else {
    playedSeconds = 0;
    extraSeconds = 0;
    if (recorded) log::info("play timer: a new day, " + std::to_string(today));
    if (laterDay_ || later) {
      laterDay_ = 0;
      save();
    }
  }
  lastSaved_ = playedSeconds;
  timeUpLogged_ = timeUp();  // up already when the day's record was read: nothing new to say
}

void PlayTimer::save() {
  Store* s = grown_ups::store();
  if (!s) return;
  Store::Change record(*s);  // the day, its seconds, what waking gave and a clock fault's later day together
  s->setInt(grown_ups::kPlayedDate, day);
  s->setInt(grown_ups::kPlayedSeconds, static_cast<std::int64_t>(std::floor(playedSeconds)));
  s->setInt(grown_ups::kExtraSeconds, static_cast<std::int64_t>(std::ceil(extraSeconds)));
  if (laterDay_) s->setInt(grown_ups::kPlayedLaterDay, laterDay_);
  else if (s->hasKey(grown_ups::kPlayedLaterDay)) s->deleteKey(grown_ups::kPlayedLaterDay);
  lastSaved_ = playedSeconds;
}

void PlayTimer::update() {
  Engine& engine = Engine::get();
  sinceDayCheck_ += Time::current().unscaledDelta;
  if (sinceDayCheck_ >= 1) {
    sinceDayCheck_ = 0;
    // Midnight, or a clock put right (or wrong) while the game runs.
    if (calendarToday().asNumber() != day) {
      save();
      readToday();
    }
  }
  if (!engine.app().hasFocus() || !counts(engine.scenes().activeName())) return;
  playedSeconds += Time::current().unscaledDelta;
  if (timeUp() && !timeUpLogged_) {
    save();
    log::info("play timer: time is up; the garage sleeps after this station");
    timeUpLogged_ = true;
  } else if (playedSeconds - lastSaved_ >= kSaveEverySeconds) {
    save();
  }
}

std::optional<std::string> PlayTimer::redirect(const BuildEntry& requested) {
  // The garage must pass or it would redirect to itself, and the corner stays reachable for
  // grown-ups. The menu is not exempt.
  if (!timeUp() || requested.name == kSleepScene || requested.name == kCornerScene) return std::nullopt;
  interrupted_ = requested;
  return std::string(kSleepScene);
}

void PlayTimer::WakeForMoreTime() {
  // Ten minutes from now; what was played stays counted.
  if (limitMinutes > 0)
    extraSeconds = std::max(extraSeconds, playedSeconds + kWakeMinutes * 60.0 - limitMinutes * 60.0);
  timeUpLogged_ = false;
  save();
  log::info("play timer: woken for " + std::to_string(kWakeMinutes) + " more minutes");
  std::optional<BuildEntry> next = std::move(interrupted_);
  interrupted_.reset();
  if (next) Engine::get().scenes().open(next->index);
  else Engine::get().scenes().open(kMenuScene);
}

void PlayTimer::forgetToday() {
  playedSeconds = 0;
  extraSeconds = 0;
  day = calendarToday().asNumber();
  laterDay_ = 0;
  lastSaved_ = 0;
  timeUpLogged_ = false;
  interrupted_.reset();
}

}  // namespace sg
