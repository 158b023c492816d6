/*
 * Runs the title screen as a few states, told apart by `check` and by which objects are active.
 * The exit box and the privacy notice each clear `check` and put the menu's controls away on
 * opening, then restore both on closing. Play clears `check` too but does not set it again, since
 * a delayed call goes on to open the loading scene.
 */
#include "game/menus/main_menu.h"

#include "engine/animation/animation.h"
#include "engine/core/engine.h"
#include "engine/core/require_component.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/button.h"
#include "game/menus/level_start_report.h"
#include "game/state/game_manager.h"
#include "game/state/store_page.h"
#include "platform/daily_rewards/daily_rewards.h"

namespace sg {

SG_REFLECT(MainMenu) {
  t.field("box", &MainMenu::box);
  t.field("check", &MainMenu::check);
  t.field("play", &MainMenu::play);
  t.field("rate", &MainMenu::rate);
  t.field("Policy", &MainMenu::Policy);
  t.field("CloseBtns", &MainMenu::CloseBtns);
  t.field("Privacybtn", &MainMenu::Privacybtn);
  t.field("Gate", &MainMenu::Gate);
  t.op("loadedscene", &MainMenu::loadedscene);
  t.op("rate_us", &MainMenu::rate_us);
  t.op("PrivacyPolicy", &MainMenu::PrivacyPolicy);
  t.op("CloseBtn", &MainMenu::CloseBtn);
  t.op("Yess", &MainMenu::Yess);
  t.op("Noo", &MainMenu::Noo);
  t.op("LoadingSc", &MainMenu::LoadingSc);
}

void MainMenu::setRateButton(bool enabled) { requireComponent<Button>(*rate).setEnabled(enabled); }

void MainMenu::setPlayPulse(bool enabled) { requireComponent<Animation>(*play).setEnabled(enabled); }

void MainMenu::update() {
  if (!Input::current().keyReleasedThisFrame(Key::Escape)) return;
  // Back again with the exit box up closes it, as its "no" does: the way back is always Back.
  if (box->activeSelf()) {
    Noo();
    // Noo has just set `check`, so going on could reopen the box with the same key release.
    return;
  }
  if (!check || Policy->activeSelf()) return;
  // The Back that closes the gate must not open the exit box as well, whichever of the two
  // components updates first.
  if (Gate && Gate->holdsBackKey()) return;
  // A window above the menu takes the Back key first, one window at a time.
  if (DailyRewards* calendar = DailyRewards::Instance(); calendar && calendar->holdsBackKey()) return;
  log::info("upadate");
  check = false;
  box->setActive(true);
  play->setActive(false);
  setRateButton(false);
  setPlayPulse(false);
  Privacybtn->setActive(false);
}

void MainMenu::loadedscene() {
  log::info("loadscene");
  Privacybtn->setActive(false);
  check = false;
  setRateButton(false);
  // The play object stays visible, but a second press during the 0.9 s wait cannot queue another
  // load.
  requireComponent<Button>(*play).setEnabled(false);
  GameManager& game = GameManager::Instance();
  game.Ad_Bool = false;
  LevelStartReport::send("MainMenu");
  // 2 is where the loading screen is to lead; the scene opened after the wait is 8, the loading
  // screen itself.
  game.sceneNumber = kAfterPlay;
  invoke("LoadingSc", kLoadingDelay);
}

void MainMenu::LoadingSc() { Engine::get().scenes().open(kLoadingScene); }

void MainMenu::rate_us() { openStorePageForRating(); }

void MainMenu::PrivacyPolicy() {
  Policy->setActive(true);
  CloseBtns->setActive(true);
  check = false;
  play->setActive(false);
  setRateButton(false);
  Privacybtn->setActive(false);
}

// The pulse is left alone because PrivacyPolicy hides the play object without switching its
// Animation off.
void MainMenu::CloseBtn() {
  Policy->setActive(false);
  CloseBtns->setActive(false);
  play->setActive(true);
  setRateButton(true);
  Privacybtn->setActive(true);
  check = true;
}

void MainMenu::Yess() {
  log::info("yes");
  Engine::get().app().quit();
}

void MainMenu::Noo() {
  box->setActive(false);
  log::info("no");
  check = true;
  play->setActive(true);
  setRateButton(true);
  setPlayPulse(true);
  Privacybtn->setActive(true);
}

}  // namespace sg
