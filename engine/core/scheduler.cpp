/*
 * Holds two kinds of pending work for components: named operations with a due time, and routines
 * suspended at a wait. Work enters through invoke and start; tick then fires the due calls first
 * and resumes the ready routines after them. Entries hold their owner as a Ref, so one whose owner
 * is gone is erased instead of run. Delayed calls and routine errors pass through World::guard, so
 * a throwing one does not cut the tick short.
 */
#include "engine/core/scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/did_you_mean.h"
#include "engine/reflect/type_registry.h"

namespace sg {

void Scheduler::invoke(Component& owner, std::string_view operation, double due, double repeat) {
  // A name that cannot be called is the caller's error now, not a log line seconds later.
  const TypeInfo* type = TypeRegistry::instance().infoOf(owner);
  const OpInfo* op = type ? type->findOp(operation) : nullptr;
  if (!op)
    throw std::invalid_argument("invoke: `" + (type ? type->name : owner.typeName()) + "` has no operation `" +
                                std::string(operation) + "`" + (type ? didYouMean(operation, type->opNames()) : ""));
  if (op->arg != OpInfo::Arg::None)
    throw std::invalid_argument("invoke: `" + type->name + "." + op->name + "` takes an argument, which a delayed call cannot give");
  // World reads this flag to avoid searching the scheduler for components that never used it.
  owner.scheduled_ = true;
  invokes_.push_back({Ref<Component>(&owner), std::string(operation), due, repeat, order_++});
}

void Scheduler::cancelInvokes(const Component& owner, std::string_view operation) {
  std::erase_if(invokes_, [&](const DelayedCall& d) {
    return d.owner.get() == &owner && (operation.empty() || d.operation == operation);
  });
}

void Scheduler::dropCallsOfEnded() {
  std::erase_if(invokes_, [](const DelayedCall& d) { return !d.owner; });
}

bool Scheduler::isInvoking(const Component& owner, std::string_view operation) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const DelayedCall& d) {
    return d.owner.get() == &owner && (operation.empty() || d.operation == operation);
  });
}

void Scheduler::start(Component& owner, Routine routine, double gameTime, double realTime, long frame) {
  if (!routine.valid()) return;
  owner.scheduled_ = true;
  routines_.push_back({Ref<Component>(&owner), std::move(routine)});
  // Like a direct call: the routine runs at once up to its first wait.
  resume(routines_.back(), gameTime, realTime, frame);
}

void Scheduler::stopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r.owner.get() == &owner) {
      // A coroutine cannot be destroyed while it is executing, so a running one is only flagged
      // and resume ends it. Either way the entry stays in the list until tick erases it, which
      // keeps tick's iterator valid.
      if (r.running) r.stopRequested = true;
      else r.routine.reset();
    }
}

void Scheduler::resume(RunningRoutine& r, double gameTime, double realTime, long frame) {
  Component* owner = r.owner.get();
  if (!owner || r.routine.done()) return r.routine.reset();
  auto handle = r.routine.handle();
  r.running = true;
  handle.resume();
  r.running = false;
  if (r.stopRequested) return r.routine.reset();
  if (auto error = handle.promise().error) {
    handle.promise().error = nullptr;
    World::guard(owner, "routine", [&] { std::rethrow_exception(error); });
    return r.routine.reset();
  }
  if (handle.done()) return r.routine.reset();
  const RoutineWait& w = handle.promise().wait;
  // Even a wait of 0 seconds lasts until the next frame. The clock that is not waited on gets 0,
  // so it does not hold the routine back in tick.
  r.resumeFrame = frame + 1;
  r.resumeGameTime = w.kind == RoutineWait::Kind::GameSeconds ? gameTime + w.seconds : 0;
  r.resumeRealTime = w.kind == RoutineWait::Kind::RealSeconds ? realTime + w.seconds : 0;
}

void Scheduler::tick(double gameTime, double realTime, long frame) {
  // Calls due this frame fire in due order; calls they schedule wait for a later tick.
  std::vector<DelayedCall> due;
  for (auto it = invokes_.begin(); it != invokes_.end();) {
    if (!it->owner) {
      it = invokes_.erase(it);
    } else if (it->due <= gameTime + 1e-9) {
      due.push_back(*it);
      if (it->repeat > 0) {
        // Advances by one period from the old due time, so late ticks cause no drift. With due 1.0
        // and repeat 0.5, a tick at 2.2 fires once and leaves 1.5; the missed turns follow one per
        // tick.
        it->due += it->repeat;
        ++it;
      } else {
        it = invokes_.erase(it);
      }
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const DelayedCall& a, const DelayedCall& b) { return a.due < b.due || (a.due == b.due && a.order < b.order); });
  for (auto& call : due) {
    Component* owner = call.owner.get();
    if (!owner) continue;
    World::guard(owner, "delayed call " + call.operation,
                 [&] { TypeRegistry::instance().callOperation(*owner, call.operation, OpArg{}); });
  }

  // A resumed routine may start another, which is appended to this list and reached in this same
  // pass. It has already run to its first wait, and its resumeFrame of frame + 1 keeps it from
  // running twice.
  for (auto it = routines_.begin(); it != routines_.end();) {
    auto& r = *it;
    if (!r.routine.valid() || !r.owner) {
      it = routines_.erase(it);
      continue;
    }
    bool ready = frame >= r.resumeFrame && gameTime + 1e-9 >= r.resumeGameTime && realTime + 1e-9 >= r.resumeRealTime;
    if (ready) resume(r, gameTime, realTime, frame);
    ++it;
  }
}

void Scheduler::clear() {
  invokes_.clear();
  routines_.clear();
}

}  // namespace sg
