/*
 * Runs a daily prize calendar that outlives scene changes and keeps its record in the store. awake
 * lets one calendar survive, start and Open bring the window up, and ClaimToday writes the claim,
 * calls the registered listeners with the day number and redraws. Dates are compared as yyyymmdd
 * numbers, so a plain less-than is date order. Which prize comes next follows from the last
 * claimed day, not from the date, so a missed day does not restart the round.
 */
#include "platform/daily_rewards/daily_rewards.h"

#include <utility>

#include "engine/core/content_reader.h"
#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/store/stored_amount.h"
#include "engine/time/time.h"

namespace sg {

SG_REFLECT(DailyRewards) {
  t.field("window", &DailyRewards::window);
  t.field("tiles", &DailyRewards::tiles);
  t.field("claimButton", &DailyRewards::claimButton);
  t.field("closeButton", &DailyRewards::closeButton);
  t.field("totalText", &DailyRewards::totalText);
  t.field("opensByItself", &DailyRewards::opensByItself);
  t.field("schedule", &DailyRewards::schedule);
  t.op("Open", &DailyRewards::Open);
  t.op("Close", &DailyRewards::Close);
  t.op("ClaimToday", &DailyRewards::ClaimToday);
}

SG_REFLECT(DailyRewardsButton) { t.op("Open", &DailyRewardsButton::Open); }

// Looks the calendar up at each press, because the one that runs may come from an earlier scene
// than this button.
void DailyRewardsButton::Open() {
  if (DailyRewards* calendar = DailyRewards::Instance()) calendar->Open();
  else log::error("Daily rewards: no calendar runs to open");
}

namespace {

struct Listener {
  int token;
  DailyRewards::ClaimListener call;
};
// A function-local static is built on first use, so a listener can be registered even during
// static initialisation. The list belongs to no single calendar.
std::vector<Listener>& listeners() {
  static std::vector<Listener> all;
  return all;
}
int nextToken = 1;

std::filesystem::path findSchedule(const std::string& relative) {
  std::filesystem::path own = Engine::get().options().contentDir / relative;
  if (ContentFile::open(own)) return own;
  return std::filesystem::path(SG_SOURCE_DIR "/content") / relative;
}

}  // namespace

int DailyRewards::AddClaimListener(ClaimListener listener) {
  listeners().push_back({nextToken, std::move(listener)});
  return nextToken++;
}

void DailyRewards::RemoveClaimListener(int token) {
  std::erase_if(listeners(), [token](const Listener& l) { return l.token == token; });
}

void DailyRewards::awake() {
  if (instance && instance.get() != this) {
    // The calendar of an earlier scene lives on; this scene may still ask it to open.
    DailyRewards* kept = instance.get();
    // Copied before this duplicate is switched off and destroyed. The duplicate then returns
    // without loading a schedule or touching instance.
    const bool open = opensByItself;
    gameObject().setActive(false);
    destroy(gameObject());
    if (open && kept->CanClaimToday()) kept->Open();
    return;
  }
  schedule_ = PrizeSchedule::load(findSchedule(schedule));
  instance = this;
  Engine::get().world().keepAcrossScenes(gameObject());
}

void DailyRewards::start() {
  mendClockFault();
  refreshWindow();
  if (opensByItself && CanClaimToday()) Open();
}

void DailyRewards::update() {
  mendClockFault();  // the clock may be put right while the game runs
  if (window && window->activeSelf() && Input::current().keyReleasedThisFrame(Key::Escape)) {
    Close();
    // Remembering the frame keeps holdsBackKey true for the rest of it, so code that asks there
    // does not take the same Escape as a second back press.
    closedFrame_ = Time::current().frameCount;
  }
}

bool DailyRewards::holdsBackKey() const {
  return (window && window->activeSelf()) || closedFrame_ == Time::current().frameCount;
}

void DailyRewards::onDestroy() {
  // A duplicate that awake turned away must not clear the reference to the kept calendar.
  if (instance.get() == this) instance.reset();
}

// Without a store the answer is 0, which is below every real date, so CanClaimToday then says yes;
// ClaimToday has to check for the store itself.
long long DailyRewards::stored(const char* key) const {
  Engine& e = Engine::get();
  return e.hasStore() ? e.store().getInt(key) : 0;
}

bool DailyRewards::CanClaimToday() const {
  // A claim dated today or later (a wrong clock) counts as today's; the later day it was
  // dated, come round, has had its prize.
  const int today = calendarToday().asNumber();
  // With the 12th stored as the last claim and the 20th as the later date, the 12th and the 20th
  // are refused and the 13th is allowed.
  return today > stored(kLastClaimDateKey) && today != stored(kLaterClaimDateKey);
}

void DailyRewards::mendClockFault() {
  Engine& e = Engine::get();
  if (!e.hasStore()) return;
  const int today = calendarToday().asNumber();
  const long long last = stored(kLastClaimDateKey);
  if (last <= today) return;
  log::info("Daily rewards: the last claim is dated " + std::to_string(last) + ", after today (" + std::to_string(today) +
            "), so the clock was wrong; it counts as today's claim");
  Store& store = e.store();
  Store::Change mend(store);
  store.setInt(kLastClaimDateKey, today);
  store.setInt(kLaterClaimDateKey, last);
}

int DailyRewards::NextDay() const {
  const long long last = stored(kLastClaimDayKey);
  if (last < 1 || last > PrizeSchedule::kDays) return 1;  // first claim, or a record we cannot read
  // The remainder wraps the round: a last day of kDays leaves 0 and gives day 1, while an earlier
  // day d gives d + 1.
  return static_cast<int>(last % PrizeSchedule::kDays) + 1;
}

int DailyRewards::Sparkles() const {
  Engine& e = Engine::get();
  return e.hasStore() ? static_cast<int>(amount::read(e.store(), kSparklesKey)) : 0;
}

void DailyRewards::Open() {
  if (!window) return;
  // Refreshed first, so the window does not appear with the state of its last showing.
  refreshWindow();
  window->setActive(true);
  log::info("Daily rewards window opened");
}

void DailyRewards::Close() {
  if (window) window->setActive(false);
}

void DailyRewards::ClaimToday() {
  mendClockFault();
  if (!CanClaimToday()) {
    log::info("Daily rewards: today's prize is already claimed");
    return;
  }
  Engine& e = Engine::get();
  if (!e.hasStore()) {
    log::error("Daily rewards: no store to keep the claim in; nothing claimed");
    return;
  }
  // Must be read before the new day is stored below, or it would give the day after.
  const int day = NextDay();
  const DailyPrize& prize = GetPrize(day);
  // The record and every listener's payout are one change: however the game ends, a claim
  // is either paid whole or still there to claim, never paid twice.
  Store& store = e.store();
  Store::Change claim(store);
  store.setInt(kLastClaimDateKey, calendarToday().asNumber());
  if (store.hasKey(kLaterClaimDateKey)) store.deleteKey(kLaterClaimDateKey);
  store.setInt(kLastClaimDayKey, day);
  store.setInt(kSparklesKey, amount::add(amount::read(store, kSparklesKey), prize.reward));
  store.flush();
  log::info("Daily rewards: claimed day " + std::to_string(day) + " on " + calendarToday().toText() + ": " +
            std::to_string(prize.reward) + " " + prize.unit);
  if (auto* sound = gameObject().getComponent<AudioSource>()) sound->play();
  // A copy: a listener may add or remove listeners while it hears the claim.
  const std::vector<Listener> hearing = listeners();
  for (const Listener& l : hearing) {
    // Catching here lets the remaining listeners hear the claim and the commit below be reached. A
    // listener removed during the round is still called, as the copy holds it.
    try {
      l.call(day);
    } catch (const std::exception& ex) {
      log::error(std::string("Daily rewards: a claim listener failed: ") + ex.what());
    }
  }
  claim.commit();
  refreshWindow();
}

void DailyRewards::refreshWindow() {
  const bool claimable = CanClaimToday();
  const int next = NextDay();
  // Tiles up to the last claimed day of this round show a tick; today's tile pulses.
  const long long lastDay = stored(kLastClaimDayKey);
  // With day 3 claimed last and today open, next is 4: tiles 1 to 3 are ticked and tile 4 pulses.
  // When a new round is due, next is 1 and every tick clears. Once today is claimed, the last
  // claimed tile is ticked too, so a finished round stays fully ticked for that day.
  const int ticked = claimable ? next - 1 : static_cast<int>(lastDay);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    GameObject* tile = tiles[i].get();
    if (!tile) continue;
    const int day = static_cast<int>(i) + 1;
    if (Transform* tick = tile->transform().find("Tick")) tick->gameObject().setActive(day <= ticked);
    if (Transform* amount = tile->transform().find("Amount"))
      if (auto* text = amount->gameObject().getComponent<Text>(); text && day <= PrizeSchedule::kDays)
        text->text = std::to_string(GetPrize(day).reward);
    if (auto* pulse = tile->getComponent<Animation>()) {
      const bool today = claimable && day == next;
      pulse->setEnabled(today);
      // A stopped pulse may leave the tile at whatever scale it had reached, so the scale is put
      // back.
      if (!today) tile->transform().setLocalScale({1, 1, 1});
    }
  }
  if (claimButton) claimButton->interactable = claimable;
  if (GameObject* close = closeButton.get())
    if (auto* pulse = close->getComponent<Animation>()) {
      // The pulse moves to the close button once there is nothing left to claim.
      pulse->setEnabled(!claimable);
      if (claimable) close->transform().setLocalScale({1, 1, 1});
    }
  if (totalText) totalText->text = std::to_string(Sparkles());
}

}  // namespace sg
