/*
 * Turns each button of the corner into a saved setting, then redraws the marks from what the
 * settings read back, so the screen shows what was kept and not what was pressed. refresh is the
 * one place that draws the marks, the minutes played and any saving trouble; it runs at the start,
 * after each setting changes and about once a second. The notice and the start-again question are
 * panels of which opening one closes the other.
 */
#include "game/grownups/grown_ups_corner.h"

#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/store/store.h"
#include "engine/time/time.h"
#include "game/access/calm_mode.h"
#include "game/access/one_switch.h"
#include "game/ads/ad_calls.h"
#include "game/grownups/grown_ups_settings.h"
#include "game/grownups/play_timer.h"
#include "game/grownups/start_again.h"
#include "platform/mobile_ads/consent.h"

namespace sg {

SG_REFLECT(GrownUpsCorner) {
  t.field("timerMarks", &GrownUpsCorner::timerMarks);
  t.field("playedToday", &GrownUpsCorner::playedToday);
  t.field("musicOff", &GrownUpsCorner::musicOff);
  t.field("effectsOff", &GrownUpsCorner::effectsOff);
  t.field("videosOff", &GrownUpsCorner::videosOff);
  t.field("oneSwitchOff", &GrownUpsCorner::oneSwitchOff);
  t.field("calmOff", &GrownUpsCorner::calmOff);
  t.field("adsDeclined", &GrownUpsCorner::adsDeclined);
  t.field("notice", &GrownUpsCorner::notice);
  t.field("confirm", &GrownUpsCorner::confirm);
  t.field("status", &GrownUpsCorner::status);
  t.op("SetTimer", &GrownUpsCorner::SetTimer);
  t.op("ToggleMusic", &GrownUpsCorner::ToggleMusic);
  t.op("ToggleEffects", &GrownUpsCorner::ToggleEffects);
  t.op("ToggleRewardVideos", &GrownUpsCorner::ToggleRewardVideos);
  t.op("ToggleOneSwitch", &GrownUpsCorner::ToggleOneSwitch);
  t.op("ToggleCalm", &GrownUpsCorner::ToggleCalm);
  t.op("AdChoices", &GrownUpsCorner::AdChoices);
  t.op("ShowNotice", &GrownUpsCorner::ShowNotice);
  t.op("HideNotice", &GrownUpsCorner::HideNotice);
  t.op("AskStartAgain", &GrownUpsCorner::AskStartAgain);
  t.op("KeepProgress", &GrownUpsCorner::KeepProgress);
  t.op("StartAgain", &GrownUpsCorner::StartAgain);
  t.op("Back", &GrownUpsCorner::Back);
}

namespace {
void say(const Ref<Text>& line, const std::string& what) {
  if (line) line->text = what;
}

// What keeps progress from being saved, in words a grown-up can act on; empty when nothing does.
std::string savingLine(const Store* store) {
  // Running without a store is no trouble to report, so it gives no line.
  if (!store) return {};
  switch (store->trouble()) {
    case Store::Trouble::None: return {};
    case Store::Trouble::DiskFull: return "Progress cannot be saved: the disk is full";
    case Store::Trouble::WriteRefused: return "Progress is not saved yet: the disk refused it";
    case Store::Trouble::InUse: return "Progress is not saved: the game is open twice";
    case Store::Trouble::ReadOnly: return "Progress is not saved: the save folder is read-only";
    case Store::Trouble::Unusable: return "Progress is not saved: the save file cannot be used";
    case Store::Trouble::NotKept: return "Progress is not kept in this browser";
  }
  return {};
}
}  // namespace

void GrownUpsCorner::start() { refresh(); }

void GrownUpsCorner::update() {
  if (Input::current().keyReleasedThisFrame(Key::Escape)) {
    // One step back at a time: an open panel first, then the corner itself.
    if (confirm && confirm->activeSelf()) KeepProgress();
    else if (notice && notice->activeSelf()) HideNotice();
    else Back();
    // Back may just have asked for another scene, so the rest of this frame's work is skipped.
    return;
  }
  // The ad choices' form answers on its own time: its badge follows the choice each frame.
  if (adsDeclined) adsDeclined->setActive(ads::ConsentInformation::declined());
  // The minutes played and the store's trouble change without a button press, so they are read
  // again about once a second, on unscaled time.
  sinceRefresh_ += static_cast<float>(Time::current().unscaledDelta);
  if (sinceRefresh_ >= 1) refresh();
}

void GrownUpsCorner::refresh() {
  // Reset here and not in update, so a refresh after a button press also starts the second anew.
  sinceRefresh_ = 0;
  const int minutes = grown_ups::timerMinutes();
  // A stored limit that is none of the choices, such as 15, lights no mark, and marks beyond the
  // choices stay hidden.
  for (std::size_t i = 0; i < timerMarks.size(); ++i)
    if (GameObject* mark = timerMarks[i].get())
      mark->setActive(i < std::size(grown_ups::kTimerChoices) && grown_ups::kTimerChoices[i] == minutes);
  if (musicOff) musicOff->setActive(!grown_ups::musicOn());
  if (effectsOff) effectsOff->setActive(!grown_ups::effectsOn());
  if (videosOff) videosOff->setActive(!grown_ups::rewardVideosOn());
  if (oneSwitchOff) oneSwitchOff->setActive(!grown_ups::oneSwitchOn());
  if (calmOff) calmOff->setActive(!grown_ups::calmOn());
  // Makes the timer when there is none, so opening the corner starts the day's count even with no
  // limit set.
  const PlayTimer& timer = PlayTimer::ensure();
  const int played = static_cast<int>(std::floor(timer.playedSeconds / 60));
  // All of today's play, and the limit with what waking the garage added to it.
  const int extra = static_cast<int>(std::lround(timer.extraSeconds / 60));
  // With a limit of 20, waking at 1205 s played gives 1205 + 600 - 1200 = 605 extra seconds, shown
  // as "Played today: 20 min of 20 + 10". Without a limit only the minutes played are shown.
  say(playedToday, "Played today: " + std::to_string(played) + " min" +
                       (minutes ? " of " + std::to_string(minutes) : std::string()) +
                       (minutes && extra > 0 ? " + " + std::to_string(extra) : std::string()));
  // A grown-up is the one who can free the disk: say it here, where they look, and take it
  // back once a save goes through.
  const std::string line = savingLine(grown_ups::store());
  // While the trouble lasts, its line replaces other messages at each refresh. Once it is over,
  // the status is emptied only if it still holds that same line, so "Daily limit saved" is not
  // wiped.
  if (!line.empty()) say(status, line);
  else if (status && !savingLineShown_.empty() && status->text == savingLineShown_) say(status, "");
  savingLineShown_ = line;
}

void GrownUpsCorner::SetTimer(int choice) {
  // Checked before anything is saved, so a wrong number from a scene's button changes nothing.
  if (choice < 0 || choice >= static_cast<int>(std::size(grown_ups::kTimerChoices)))
    throw std::out_of_range("grown-ups' corner: no play limit number " + std::to_string(choice));
  grown_ups::setTimerMinutes(grown_ups::kTimerChoices[choice]);
  // The limit must be stored first, because the timer reads it back from the settings.
  PlayTimer::ensure().reloadLimit();
  say(status, grown_ups::kTimerChoices[choice] ? "Daily limit saved" : "No daily limit");
  refresh();
}

void GrownUpsCorner::ToggleMusic() {
  // The setter hands the switch to the audio system itself, so only the marks are left to redraw.
  grown_ups::setMusicOn(!grown_ups::musicOn());
  refresh();
}

void GrownUpsCorner::ToggleEffects() {
  grown_ups::setEffectsOn(!grown_ups::effectsOn());
  refresh();
}

void GrownUpsCorner::ToggleRewardVideos() {
  grown_ups::setRewardVideosOn(!grown_ups::rewardVideosOn());
  say(status, grown_ups::rewardVideosOn() ? "Reward videos are offered" : "No reward videos");
  refresh();
}

void GrownUpsCorner::ToggleOneSwitch() {
  grown_ups::setOneSwitchOn(!grown_ups::oneSwitchOn());
  // Read again rather than negated: without a store the setting stays off, and play then follows
  // that.
  OneSwitch::apply(grown_ups::oneSwitchOn());
  refresh();
}

void GrownUpsCorner::ToggleCalm() {
  grown_ups::setCalmOn(!grown_ups::calmOn());
  // Takes no value, so the new choice has to be stored before this call.
  calm_mode::apply();
  refresh();
}

void GrownUpsCorner::AdChoices() {
  if (AdCalls* ads = AdCalls::instance) ads->OpenPrivacyOptions();
  else log::info("Ad choices: no ad manager in this run");
}

void GrownUpsCorner::ShowNotice() {
  // One panel at a time, so a single Escape always returns to the bare corner.
  if (confirm) confirm->setActive(false);
  if (notice) notice->setActive(true);
}

void GrownUpsCorner::HideNotice() {
  if (notice) notice->setActive(false);
}

void GrownUpsCorner::AskStartAgain() {
  if (notice) notice->setActive(false);
  if (confirm) confirm->setActive(true);
}

void GrownUpsCorner::KeepProgress() {
  if (confirm) confirm->setActive(false);
}

void GrownUpsCorner::StartAgain() {
  grown_ups::startAgain();
  if (confirm) confirm->setActive(false);
  say(status, "All progress cleared");
  // Shows whatever the clearing left, from the marks to today's minutes.
  refresh();
}

// Once the day's time is up, PlayTimer's redirect turns this into the sleeping garage, so the
// corner is no way round the limit.
void GrownUpsCorner::Back() { Engine::get().scenes().open(kMenuScene); }

}  // namespace sg
