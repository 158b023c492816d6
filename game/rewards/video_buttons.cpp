#include "game/rewards/video_buttons.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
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

// A pair of buttons side by side loses its video half: the one left takes the middle of
// where the pair stood, so it does not look forgotten at one side of its card.
void centreThePartner(GameObject& taken) {
  Transform* parent = taken.transform().parent();
  auto* takenRect = taken.getComponent<RectTransform>();
  if (!parent || !takenRect) return;
  RectTransform* partner = nullptr;
  for (std::size_t i = 0; i < parent->childCount(); ++i) {
    GameObject& other = parent->child(i).gameObject();
    auto* rect = other.getComponent<RectTransform>();
    if (&other == &taken || !other.activeSelf() || !other.getComponent<Button>() || !rect) continue;
    if (rect->anchoredPosition.y != takenRect->anchoredPosition.y) continue;
    if (partner) return;  // more than one left on that row: leave the row as it is
    partner = rect;
  }
  if (partner) partner->anchoredPosition.x = (partner->anchoredPosition.x + takenRect->anchoredPosition.x) / 2;
}
}  // namespace

void hideWhenNoVideos(const Component& owner, const char* ownerType, const Ref<GameObject>& popUp) {
  if (!noVideos()) return;
  Engine::get().world().forEachOf<Button>([&](Button& button) {
    for (const ButtonBinding& b : button.onClick) {
      bool offersVideo = b.target.get() == &owner.gameObject() && b.component == ownerType && b.operation == "OnPressed";
      if (offersVideo || opensPopUp(b, popUp.get())) {
        button.gameObject().setActive(false);
        centreThePartner(button.gameObject());
        return;
      }
    }
  });
}

}  // namespace sg::video_buttons
