/*
 * Passes a released Back key on to the screen's button as a click, unless a listed window or the
 * calendar has a claim on it.
 */
#include "game/menus/back_key_button.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/reflect/type_registry.h"
#include "platform/daily_rewards/daily_rewards.h"

namespace sg {

SG_REFLECT(BackKeyButton) {
  t.field("button", &BackKeyButton::button).required();
  t.field("windows", &BackKeyButton::windows);
}

bool BackKeyButton::windowOpen() const {
  for (const Ref<GameObject>& w : windows)
    if (const GameObject* o = w.get(); o && o->activeInHierarchy()) return true;
  return false;
}

void BackKeyButton::update() {
  const bool open = windowOpen();
  const bool wasOpen = windowWasOpen_ || open;
  // Stored before the early return so it is fresh at every update: a window closed since the last
  // one blocks this Back, and the next goes through.
  windowWasOpen_ = open;
  if (!Input::current().keyReleasedThisFrame(Key::Escape) || wasOpen) return;
  if (DailyRewards* calendar = DailyRewards::Instance(); calendar && calendar->holdsBackKey()) return;
  if (Button* back = button.get(); back && back->acceptsPointer()) back->click();
}

}  // namespace sg
