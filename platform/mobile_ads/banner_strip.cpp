// banner_strip.cpp — tells the engine, at the start of every frame, how tall a strip the
// bottom banners need: the tallest of the live banner views that may show there (the views
// also tell it at once when they change). The game then lays out above it, and gets the
// whole screen back when no banner can show.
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

  // Going offline or a new consent answer change it without any view being touched.
  void beginFrame() override { BannerView::reserveStrip(); }
};

}  // namespace

// After the window's size is read (90), before input maps presses through the layout (100).
SG_ENGINE_SYSTEM(BannerStrip, 95);

}  // namespace sg::ads
