// tween_manager.h — every running tween: a slot table that handles address, advanced once a
// frame by the tween system. A tween holds its target by Ref and dies quietly with it; the
// target's own fields stay the truth, a tween only writes them each update.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_handle.h"

namespace sg {

// What kind of motion a tween plays: calm mode holds bounces, spins and hops still.
enum class TweenMotion { Move, Swing, Turn, Hop, Colour };

// What a tween does to its target; the manager calls it only while the target lives.
class TweenAction {
 public:
  virtual ~TweenAction() = default;
  virtual TweenMotion motion() const { return TweenMotion::Move; }
  // How far it swings (scale), turns (degrees) or hops, once begun; for the motion census.
  virtual float amplitude() const { return 0; }
  // Reads the start value, once, when the tween starts (after its delay).
  virtual void begin() = 0;
  // Writes the value at eased progress p: 0 is the start, exactly 1 the end, and easings
  // such as back and elastic overshoot in between.
  virtual void apply(float p) = 0;
};

class TweenManager {
 public:
  TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  ~TweenManager();

  // `target` is what the tween dies with and what kill(target) finds it by: the object for
  // transform tweens, the component otherwise. The tween first moves in a later frame than
  // Time::current().frameCount.
  TweenHandle add(const Tracked& target, std::unique_ptr<TweenAction> action, float duration);

  // Advances every tween made before `frame` and runs the completion callbacks.
  void update(double scaledDelta, double unscaledDelta, long frame);

  bool isActive(TweenHandle h) const;
  bool kill(TweenHandle h, bool complete);
  // Every tween of `target`; returns how many there were.
  int kill(const Tracked& target, bool complete);
  bool isTweening(const Tracked& target) const;
  void killAll();
  std::size_t activeCount() const { return active_; }

  void setEase(TweenHandle h, Ease curve);
  void setLoops(TweenHandle h, int loops);
  void setDelay(TweenHandle h, float seconds);
  void setIgnoreTimeScale(TweenHandle h, bool ignore);
  void setOnComplete(TweenHandle h, std::function<void()> fn, Component* owner);

  // The live manager a handle's serial names; null once it is gone.
  static TweenManager* find(std::uint32_t serial);

 private:
  struct Tween {
    Ref<Tracked> target;
    const Tracked* key = nullptr;
    std::unique_ptr<TweenAction> action;
    std::function<void()> onComplete;
    Ref<Component> owner;
    bool hasOwner = false;
    float duration = 0;
    float delayLeft = 0;
    double loopTime = 0;  // seconds into the current loop
    int loops = 1;        // -1: endless
    int loopsDone = 0;
    long createdFrame = 0;
    Ease ease = kDefaultEase;
    bool started = false;
    bool unscaled = false;
    bool still = false;  // calm mode: it lands on its end at once and stays there
  };
  struct Slot {
    std::uint32_t generation = 1;
    bool live = false;
    Tween tween;
  };

  Tween& at(TweenHandle h, const char* what);
  Slot* slotOf(TweenHandle h);
  const Slot* slotOf(TweenHandle h) const;
  void advance(std::uint32_t index, double scaledDelta, double unscaledDelta);
  // As a tween begins: what calm mode makes of it, and what the motion census hears of it.
  static void beginCalmly(Tween& t);
  // Frees the slot and hands back what must run after it: the completion callback.
  std::function<void()> finish(std::uint32_t index, bool runCallback);
  void release(std::uint32_t index);

  std::uint32_t serial_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t active_ = 0;
};

}  // namespace sg
