// switch_highlight.h — the one soft ring that shows what one-switch play will press: drawn
// round the control's picture, above every scene and overlay, in the game's warm yellow with
// a white rim so it reads on any backdrop. It is the switch's one look; every scene shares it.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/video_device.h"

namespace sg {

class SwitchHighlight {
 public:
  // Above the ads' full-screen overlay (10000), so the ad's close button can be shown too.
  static constexpr int kCanvasOrder = 20000;
  // How far the ring stands out round the control, as a fraction of the screen's height.
  static constexpr float kMarginOfScreenHeight = 0.02f;

  // Puts the ring round a window rectangle (made on first use, in the kept scene).
  void show(const ScreenRect& around);
  void hide();
  bool shown() const;
  // The ring's object, for checks: null before the first show.
  GameObject* ring() const { return ring_.get(); }

 private:
  Ref<GameObject> canvas_;
  Ref<GameObject> ring_;
};

}  // namespace sg
