// wash_props.h — the small movers around the wash: the washing machine that ends its stage
// when its animation is over (StopAnim), a blown leaf drifting off the vehicle (LeafsMov),
// and a UI element sliding to its place when its scene starts (ContentObjMove).
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/asset_ref.h"

namespace sg {

class StopAnim : public Component {
 public:
  Ref<GameObject> Shower;
  AssetRef<AudioClip> ToolSound;

  void onEnable() override;
  void onDisable() override;
  void StopingAnim();
};

class LeafsMov : public Component {
 public:
  static constexpr float kSpeed = 5.0f;  // units per second
  Vec3 DestinationPoint;
  bool isAllow = false;

  void start() override;
  void update() override;
};

class ContentObjMove : public Component {
 public:
  static constexpr float kSlideSeconds = 2.0f;
  float finalPos = 0;

  void start() override;
};

}  // namespace sg
