// tween_handle.h — how code names one running tween: a manager serial, a slot and a
// generation, never a pointer. Once the tween completes or is killed its slot moves on to a
// new generation, so an old handle reads as inactive instead of reaching someone else's tween.
//
// Style: a tween function returns a handle and the settings chain on it, e.g.
//   tween::move(car.transform(), {3, 0, 0}, 1.5f).setEase(Ease::InOutSine).setLoops(-1);
//   tween::fade(sprite, 0, 0.5f).onComplete([this] { ... }, this);
// Setting anything through a stale handle throws std::logic_error naming the handle (the
// engine logs it as the caller's error); isActive() and kill() are always safe to call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/easing.h"

namespace sg {

class Component;
class TweenManager;

class TweenHandle {
 public:
  TweenHandle() = default;  // names no tween

  // Running or waiting for its delay.
  bool isActive() const;

  // Defaults: kDefaultEase, one loop, no delay, scaled game time.
  TweenHandle& setEase(Ease curve);
  // How many times the tween plays, restarting from its start value each time; -1: endless.
  TweenHandle& setLoops(int loops);
  // Seconds before the tween starts (set before it starts); its start value is read when
  // the delay is over.
  TweenHandle& setDelay(float seconds);
  // Runs on real time, so it still moves while the game is paused (time scale 0).
  TweenHandle& setIgnoreTimeScale(bool ignore = true);
  // Runs in the tween update of a later frame than the tween was made in, or at once when
  // the tween is killed with completion. With an owner, a callback whose owner has been
  // destroyed is skipped (a lambda holding `this` must not outlive it).
  TweenHandle& onComplete(std::function<void()> fn, Component* owner = nullptr);

  // Stops the tween (with complete: at its end value, running its callback). False when the
  // handle was already inactive.
  bool kill(bool complete = false) const;

  // "tween 3.7" — for messages.
  std::string describe() const;
  explicit operator bool() const { return manager_ != 0; }
  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

 private:
  friend class TweenManager;
  TweenHandle(std::uint32_t manager, std::uint32_t index, std::uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}
  TweenManager* manager() const;
  TweenManager& live(const char* what) const;  // throws for an empty handle or a stopped engine

  std::uint32_t manager_ = 0;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace sg
