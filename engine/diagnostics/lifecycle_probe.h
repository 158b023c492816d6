// lifecycle_probe.h — a component that says in the log what the engine does to it: each
// lifecycle call, delayed calls and routine ticks, as "<label>: <event>". Test scenes and
// people chasing a lifecycle bug put it on objects and read the log.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sg {

class LifecycleProbe : public Component {
 public:
  std::string label;                 // default: the object's name
  bool logUpdates = false;           // the first update is always logged
  Ref<GameObject> activateOnStart;   // activated from inside start()
  std::string invokeOnStart;         // an operation of this probe, called after invokeDelay
  float invokeDelay = 0;
  int countdownOnStart = 0;          // a routine logging "tick N" once a game second

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onDisable() override;
  void onDestroy() override;

  // Operations for buttons, delayed calls and scenarios.
  void Say(const std::string& text);
  void SayNumber(int n);
  void Ping();
  void Fail();
  void DestroySelf();
  void StartCountdown(int ticks);

 private:
  Routine countdown(int ticks);
  void say(const std::string& event) const;
  bool updated_ = false;
  bool fixedUpdated_ = false;
};

}  // namespace sg
