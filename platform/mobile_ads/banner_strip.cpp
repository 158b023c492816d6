// banner_strip.cpp — tells the engine, at the start of every frame, how tall a strip the
// bottom banners need: the tallest of the live banner views that may show there. The game
// then lays out above it, and gets the whole screen back when no banner can show.
#include <algorithm>

#include "engine/core/engine_system.h"
#include "engine/core/system_registry.h"
#include "engine/render/layout_area.h"
#include "platform/mobile_ads/mobile_ads.h"

namespace sg::ads {

namespace {

class BannerStrip final : public EngineSystem {
 public:
  explicit BannerStrip(Engine&) { LayoutArea::reserveBottom(0); }
  ~BannerStrip() override { LayoutArea::reserveBottom(0); }

  void beginFrame() override {
    int strip = 0;
    for (const auto& view : BannerView::live()) strip = std::max(strip, view->reservedBottomPx());
    LayoutArea::reserveBottom(strip);
  }
};

}  // namespace

// After the window's size is read (90), before input maps presses through the layout (100).
SG_ENGINE_SYSTEM(BannerStrip, 95);

}  // namespace sg::ads
