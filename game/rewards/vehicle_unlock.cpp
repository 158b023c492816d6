/*
 * Keeps a lock button's stored flag and its look on screen in step: applyStored replays stored
 * flags onto a list of locks, unlockVehicle sets one flag, and both change the buttons through
 * showUnlocked. The remaining functions are steps around a reward: logging it, showing a timed
 * notice and asking for a video.
 */
#include "game/rewards/vehicle_unlock.h"

#include "engine/core/require_component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "game/ads/ad_calls.h"

namespace sg::unlock {

namespace {
constexpr const char* kRewardLine =
    "-----------------------------Video completed - Offer a reward to the player-----------------------";

// The vehicle button must sit on the lock's direct parent; a lock without a parent throws.
void showUnlocked(Button& lock) {
  lock.gameObject().setActive(false);
  Transform* parent = lock.transform().parent();
  if (!parent) throw std::runtime_error("lock button " + lock.gameObject().path() + " has no vehicle button above it");
  requireComponent<Button>(parent->gameObject(), "vehicle button under its lock").setEnabled(true);
}
}  // namespace

void applyStored(const std::vector<Ref<Button>>& locks) {
  Store& store = Engine::get().store();
  // Only the exact value 1 unlocks; with any other value the lock stays as it was.
  for (const Ref<Button>& lock : locks)
    if (store.getInt(lock->gameObject().name()) == 1) showUnlocked(*lock);
}

void unlockVehicle(Button& lock) {
  Store& store = Engine::get().store();
  // Undone (the price could not be taken), the vehicle is locked again on screen too.
  Transform* parent = lock.transform().parent();
  Button* vehicle = parent ? parent->gameObject().getComponent<Button>() : nullptr;
  // Registered before the write and the screen change, so the captured values are those from
  // before the unlock. The buttons are held as Refs and tested again, since either may be gone
  // when the undo runs.
  store.onUndo([lockRef = Ref<Button>(&lock), lockShown = lock.gameObject().activeSelf(),
                vehicleRef = Ref<Button>(vehicle), vehicleEnabled = vehicle && vehicle->enabled()] {
    if (lockRef) lockRef->gameObject().setActive(lockShown);
    if (vehicleRef) vehicleRef->setEnabled(vehicleEnabled);
  });
  store.setInt(lock.gameObject().name(), 1);
  showUnlocked(lock);
}

void logRewardGiven(const Component& giver) {
  log::info(kRewardLine);
  log::info("here" + giver.gameObject().name());
}

void showNotice(Component& giver, const Ref<GameObject>& notice, const char* operation) {
  notice->setActive(true);
  giver.invoke(operation, 1.0f);
}

void showRewardedVideo(std::function<void()> success, std::function<void()> fail) {
  if (AdCalls* ads = AdCalls::instance) {
    ads->ShowRewardedAd(std::move(success), std::move(fail));
    return;
  }
  log::info("No ad manager in the game: no rewarded video can be shown");
  if (fail) fail();
}

}  // namespace sg::unlock
