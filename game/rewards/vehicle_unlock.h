// vehicle_unlock.h — what the three coin-and-video components share: a lock button's object
// name is its key in the store (1: unlocked), unlocking hides the lock and lets the vehicle
// button under it react, and a reward given is logged as two fixed lines.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace sg {

namespace unlock {

// Hides every lock whose stored value is 1, in list order.
void applyStored(const std::vector<Ref<Button>>& locks);
// Stores 1 under the lock's name, hides it and enables its vehicle button.
void unlockVehicle(Button& lock);
// The two lines every reward writes: the video line, then "here" and the giver's object name.
void logRewardGiven(const Component& giver);
// Shows a notice now and hides it again through the giver's own `operation` after 1 s.
void showNotice(Component& giver, const Ref<GameObject>& notice, const char* operation);
// Asks the ad manager for a rewarded video; with no ad manager in the game the video cannot
// be shown, and `fail` runs as the manager itself would have run it.
void showRewardedVideo(std::function<void()> success, std::function<void()> fail);

}  // namespace unlock

}  // namespace sg
