// scheduler.h — delayed calls by name and resumable routines, each tied to the component
// that started it: when that component is destroyed (or, for routines, deactivated) they end.
#pragma once

#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace sg {

class Component;

class Scheduler {
 public:
  void invoke(Component& owner, std::string_view operation, double dueGameTime, double repeatSeconds);
  void cancelInvokes(const Component& owner, std::string_view operation = {});
  // Drops the calls whose owner has been destroyed, in one pass.
  void dropCallsOfEnded();
  bool isInvoking(const Component& owner, std::string_view operation) const;

  void start(Component& owner, Routine routine, double gameTime, double realTime, long frame);
  void stopRoutines(const Component& owner);

  // Fires due calls and resumes routines whose wait is over.
  void tick(double gameTime, double realTime, long frame);
  void clear();
  std::size_t pendingCount() const { return invokes_.size() + routines_.size(); }

 private:
  struct DelayedCall {
    Ref<Component> owner;
    std::string operation;
    double due;
    double repeat;  // 0: once
    long order;
  };
  struct RunningRoutine {
    Ref<Component> owner;
    Routine routine;
    double resumeGameTime = 0;
    double resumeRealTime = 0;
    long resumeFrame = 0;
    bool running = false;  // a routine that stops itself is ended after it suspends
    bool stopRequested = false;
  };
  void resume(RunningRoutine& r, double gameTime, double realTime, long frame);

  std::vector<DelayedCall> invokes_;
  std::list<RunningRoutine> routines_;
  long order_ = 0;
};

}  // namespace sg
