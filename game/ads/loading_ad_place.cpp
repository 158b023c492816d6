/*
 * Remembers where each listed object stands at start, then on each update puts it back there and,
 * while the big banner shows, shifts it into the free side. Working from the remembered homes
 * keeps the moves from adding up frame after frame, and with no banner the reset alone restores
 * the scene's layout.
 */
#include "game/ads/loading_ad_place.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "game/ads/ad_calls.h"

namespace sg {

SG_REFLECT(LoadingAdPlace) {
  t.field("moveAside", &LoadingAdPlace::moveAside);
  t.field("margin", &LoadingAdPlace::margin);
}

namespace {
std::optional<ScreenRect> shownBigBanner() {
  AdCalls* ads = AdCalls::instance;
  if (!ads || !ads->isBigBannerLoaded || !ads->BigBannerView) return std::nullopt;
  return ads->BigBannerView->screenRect();
}
}  // namespace

void LoadingAdPlace::start() {
  homes_.clear();
  for (const Ref<GameObject>& o : moveAside) {
    auto* rt = o->getComponent<RectTransform>();
    if (!rt) throw std::runtime_error("LoadingAdPlace on " + gameObject().path() + ": " + o->path() +
                                      " has no RectTransform to move");
    homes_.push_back({rt->anchoredPosition, o->transform().localScale()});
  }
  place();  // the rectangle shows as the screen starts: no frame with the two on each other
}

void LoadingAdPlace::place() {
  std::optional<ScreenRect> ad = shownBigBanner();
  for (std::size_t i = 0; i < homes_.size() && i < moveAside.size(); ++i) {
    GameObject& o = *moveAside[i];
    o.getComponent<RectTransform>()->anchoredPosition = homes_[i].anchoredPosition;
    o.transform().setLocalScale(homes_[i].scale);
    if (ad) makeRoom(o, homes_[i], *ad);
  }
}

void LoadingAdPlace::makeRoom(GameObject& o, const Home& home, const ScreenRect& ad) {
  auto node = uiNode(o);
  if (!node) return;
  // The object's own home scale is divided out, because anchoredPosition is measured in the
  // parent's units; the floor avoids a division by zero.
  const float unit = node->scale.x / std::max(1e-6f, home.scale.x);  // window pixels per reference pixel
  const float gap = margin * unit;
  const float screenW = static_cast<float>(Screen::current().width);
  // The wider side beside the rectangle.
  float leftW = ad.x - 2 * gap, rightW = screenW - (ad.x + ad.w) - 2 * gap;
  bool right = rightW >= leftW;
  // On a screen 1000 wide, with the ad at x 100, 300 wide, and a gap of 40, the sides are 20 and
  // 520. The right side wins, freeX is 440, and a bar 650 wide shrinks by 0.8.
  float freeX = right ? ad.x + ad.w + gap : gap, freeW = std::max(1.0f, right ? rightW : leftW);
  const ScreenRect& r = node->rect;
  if (r.w > freeW) {
    float k = freeW / r.w;
    o.transform().setLocalScale({home.scale.x * k, home.scale.y * k, home.scale.z});
  }
  float shift = (freeX + freeW / 2) - r.center().x;
  o.getComponent<RectTransform>()->anchoredPosition.x = home.anchoredPosition.x + shift / unit;
}

}  // namespace sg
