// plane_controller.h — the plane flight: the chosen plane climbs while the throttle is held
// and sinks when it is let go, the gauge needle swings with the throttle, and coins are made
// at random moments at one of two heights. Coins report pick-ups here, and the coins counted
// are paid into the wallet when the child goes on; reached through `instance`.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/input/pointer_hold.h"
#include "engine/reflect/asset_ref.h"
#include "engine/ui/text.h"

namespace sg {

class PlaneController : public Component, public PointerHold {
 public:
  // How long the coin routine waits between two coins, both ends possible.
  static constexpr float kCoinWaitMin = 0.5f;
  static constexpr float kCoinWaitMax = 3.0f;
  // The two heights a coin flies at.
  static constexpr float kLowCoinY = -2.33f;
  static constexpr float kHighCoinY = -0.95f;
  // Needle angles about z: throttle open, throttle closed; and how long a swing takes.
  static constexpr float kNeedleOpen = 0.0f;
  static constexpr float kNeedleClosed = 109.53f;
  static constexpr float kNeedleSeconds = 0.5f;

  // The open flight's controller; reads null once that scene has ended.
  static inline Ref<PlaneController> instance;

  std::vector<Ref<GameObject>> CollectionPLane;
  Ref<GameObject> SelectedPlane;
  Ref<GameObject> RaceBtn;
  Ref<GameObject> Coin;
  Ref<GameObject> needle;
  float AdditonForce = 20;
  bool Allow = false;
  Ref<Text> CoinsText;
  std::vector<AssetRef<AudioClip>> ToolSound;
  std::int32_t coinsCounter = 0;
  Vec3 location{0, 0, 0};

  void start() override;
  void update() override;

  void Adding_COins();
  // Bound to the go-on button: the flight's coins go into the wallet, once.
  void PayCoins();
  bool paid() const { return paid_; }
  // A finger held still on the throttle is flying, not a resting palm.
  bool holdsPointerAt(Vec2 screenPx) const override;
  // Waits, sends one coin off, draws where the next one starts, and hands over to a fresh
  // run of itself, so a long flight holds one routine at a time.
  Routine CoinGenerator();

 private:
  bool pointerOnThrottle() const { return onThrottle(location); }
  bool onThrottle(Vec3 at) const;

  bool paid_ = false;
};

}  // namespace sg
