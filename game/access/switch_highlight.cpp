/*
 * Draws the ring round a screen rectangle. The first show builds a canvas in the kept scene with
 * the ring image under it; later calls move and resize the same objects, and hide only deactivates
 * the ring.
 */
#include "game/access/switch_highlight.h"

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace sg {

void SwitchHighlight::show(const ScreenRect& around) {
  const Screen& screen = Screen::current();
  if (!ring_) {
    Scene& kept = Engine::get().world().persistentScene();
    GameObject& c = kept.addRoot(std::make_unique<GameObject>("SwitchHighlight"));
    auto& canvas = c.addComponent<Canvas>();
    canvas.sortingOrder = kCanvasOrder;
    canvas.wholeScreen = true;
    auto& crt = c.addComponent<RectTransform>();
    crt.anchorMin = {0, 0};
    crt.anchorMax = {1, 1};
    crt.sizeDelta = {0, 0};
    GameObject& r = c.addChild(std::make_unique<GameObject>("SwitchRing"));
    auto& rt = r.addComponent<RectTransform>();
    // Anchored to the canvas's top left corner with a centred pivot, so anchoredPosition is the
    // ring's centre measured from there.
    rt.anchorMin = rt.anchorMax = {0, 1};
    rt.pivot = {0.5f, 0.5f};
    auto& image = r.addComponent<Image>();
    image.sprite = AssetRef<Sprite>("ui/switch_ring");
    image.raycastTarget = false;
    canvas_.reset(&c);
    ring_.reset(&r);
  }
  // One reference pixel is one window pixel: the ring is placed where the control is now.
  auto* canvas = canvas_->getComponent<Canvas>();
  canvas->referenceResolution = {static_cast<float>(std::max(1, screen.width)), static_cast<float>(std::max(1, screen.height))};
  canvas->matchWidthOrHeight = 0;
  const float margin = kMarginOfScreenHeight * static_cast<float>(screen.height);
  auto* rt = ring_->getComponent<RectTransform>();
  Vec2 c = around.center();
  // Window y grows downwards and UI y upwards: a centre at (300, 200) becomes (300, -200).
  rt->anchoredPosition = {c.x, -c.y};
  // The margin counts on both sides: on a screen 1000 high it is 20, so a 100 by 60 control gets a
  // 140 by 100 ring.
  rt->sizeDelta = {around.w + 2 * margin, around.h + 2 * margin};
  ring_->setActive(true);
}

void SwitchHighlight::hide() {
  if (GameObject* r = ring_.get()) r->setActive(false);
}

bool SwitchHighlight::shown() const {
  GameObject* r = ring_.get();
  return r && r->activeSelf();
}

}  // namespace sg
