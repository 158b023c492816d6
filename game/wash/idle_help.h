// idle_help.h — help that comes by itself to a child who has stopped. While a station waits for
// a touch (its stage button to be pressed, or its tool to be used), nothing touched for 6 s
// brings the hint hand: onto the stage button, or from the tool along the way to the vehicle.
// Once every stage is done the hand goes straight to the finish button, the one thing left.
// At 12 s the button or tool wiggles and its sound plays softly, and again every few seconds.
// Any touch puts everything back at once; nothing here ever takes a touch. The station's own
// hint hand is borrowed and given back as it was.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/asset_ref.h"
#include "engine/tween/tween_handle.h"

namespace sg {

class DraggableTool;
class StarStation;

class IdleHelp : public Component {
 public:
  static constexpr double kHandAfterSeconds = 6.0;
  static constexpr double kWiggleAfterSeconds = 12.0;
  static constexpr double kWiggleEverySeconds = 3.0;
  static constexpr double kWiggleSeconds = 0.75;
  static constexpr float kWiggleDegrees = 10.0f;
  static constexpr float kWiggleBeatsPerSecond = 4.0f;
  static constexpr float kWaySeconds = 1.2f;

  // The hand for the stage buttons, and for tools that have none of their own (UI or world).
  Ref<GameObject> hand;
  // Where a UI hand sits from the point it shows, in reference pixels (it points down-left).
  Vec2 handOffset{70, 170};
  // The station's tools; the one that is in and usable is the one to show.
  std::vector<Ref<GameObject>> tools;
  // Plays the soft sounds.
  Ref<AudioSource> softSound;
  // The sound of a stage button, and of a tool without a sound of its own.
  AssetRef<AudioClip> buttonSound;

  // Seconds since the last touch, or since the station began waiting for this one.
  double idleSeconds() const { return idle_; }
  bool showing() const { return static_cast<bool>(shown_); }
  bool wiggling() const { return wiggling_; }

  void update() override;
  void onDisable() override;

 private:
  // The object the child should touch now: a usable stage button or tool; null while there is
  // nothing to do (arriving, a tool at work, the washing machine running).
  GameObject* waitingFor(DraggableTool** tool) const;
  // The finish button once it is shown and can be pressed, else null.
  static GameObject* finishWaiting(const StarStation& station);
  void showHand(GameObject& target, DraggableTool* tool);
  void wiggle(GameObject& target, DraggableTool* tool);
  // Hand given back, wiggle stopped; the idle clock restarts.
  void reset();
  GameObject* handFor(DraggableTool* tool) const;
  // Puts `h` at a screen point: a UI hand by its anchored position, a world hand by position.
  void placeAt(GameObject& h, Vec2 screen);
  TweenHandle wayFromTo(GameObject& h, Vec2 fromScreen, Vec2 toScreen);

  double idle_ = 0;
  Ref<GameObject> waitingFor_;  // what the clock is counting for
  Ref<GameObject> shown_;       // the hand borrowed, while it shows
  bool handWasActive_ = false;
  bool handAnimated_ = false;
  Vec3 handPosition_{};
  Vec2 handAnchored_{};
  TweenHandle way_;
  Ref<GameObject> wiggled_;
  bool wiggling_ = false;
  double lastWiggle_ = -1;
};

}  // namespace sg
