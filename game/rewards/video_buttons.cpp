#include "game/rewards/video_buttons.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "game/grownups/grown_ups_settings.h"
#include "game/rewards/coin_controller.h"
#include "platform/mobile_ads/consent.h"

namespace sg::video_buttons {

bool adsDeclined() {
  return ads::ConsentInformation::decided() && !ads::ConsentInformation::canRequestAds();
}

bool noVideos() { return adsDeclined() || !grown_ups::rewardVideosOn(); }

namespace {
bool opensPopUp(const ButtonBinding& b, const GameObject* popUp) {
  if (!popUp || b.component != "CoinController" || b.operation != "CallingBtnToShowPopUp") return false;
  GameObject* target = b.target.get();
  auto* opener = target ? target->getComponent<CoinController>() : nullptr;
  return opener && opener->PopUp.get() == popUp;
}
}  // namespace

void hideWhenNoVideos(const Component& owner, const char* ownerType, const Ref<GameObject>& popUp) {
  if (!noVideos()) return;
  Engine::get().world().forEachOf<Button>([&](Button& button) {
    for (const ButtonBinding& b : button.onClick) {
      bool offersVideo = b.target.get() == &owner.gameObject() && b.component == ownerType && b.operation == "OnPressed";
      if (offersVideo || opensPopUp(b, popUp.get())) {
        button.gameObject().setActive(false);
        return;
      }
    }
  });
}

}  // namespace sg::video_buttons
