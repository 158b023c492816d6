/*
 * Runs tweens out of a table of reusable slots and turns calls on a handle into changes to one
 * slot. A setter finds the manager by serial, then the slot by index and generation, and throws if
 * either no longer matches. Each update takes a live tween through its delay, its start and its
 * loops, and writes the eased value through its action. When a tween ends, its slot is freed
 * before the completion callback runs, so a callback may add or kill tweens while the update loop
 * is still going.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/calm_motion.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/diagnostics/motion_census.h"
#include "engine/time/time.h"

namespace sg {

namespace {

// Starts at 1 because serial 0 marks a handle that names no tween. Each manager takes a fresh
// number, so a handle left over from a stopped engine does not resolve to the next engine's
// manager.
std::uint32_t gNextSerial = 1;
// Built on first use, so a manager made during static initialisation still finds a constructed
// list.
std::vector<TweenManager*>& liveManagers() {
  static std::vector<TweenManager*> managers;
  return managers;
}

// Where a failing callback is reported: the component it belongs to, else the object.
std::string callbackName(const Tracked* target) {
  if (auto* o = dynamic_cast<const GameObject*>(target)) return "tween onComplete on " + o->path();
  return "tween onComplete";
}

}  // namespace

// ---- TweenHandle ----------------------------------------------------------------------

TweenManager* TweenHandle::manager() const { return manager_ ? TweenManager::find(manager_) : nullptr; }

bool TweenHandle::isActive() const {
  TweenManager* m = manager();
  return m && m->isActive(*this);
}

// Catches only the empty handle and the vanished manager; a stale slot is caught later by at(),
// inside the manager's own setter.
TweenManager& TweenHandle::live(const char* what) const {
  if (!manager_) throw std::logic_error(std::string(what) + " through an empty tween handle");
  TweenManager* m = manager();
  if (!m) throw std::logic_error(std::string(what) + " through " + describe() + ", whose engine has stopped");
  return *m;
}

TweenHandle& TweenHandle::setEase(Ease curve) {
  live("setEase").setEase(*this, curve);
  return *this;
}

TweenHandle& TweenHandle::setLoops(int loops) {
  live("setLoops").setLoops(*this, loops);
  return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
  live("setDelay").setDelay(*this, seconds);
  return *this;
}

TweenHandle& TweenHandle::setIgnoreTimeScale(bool ignore) {
  live("setIgnoreTimeScale").setIgnoreTimeScale(*this, ignore);
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> fn, Component* owner) {
  live("onComplete").setOnComplete(*this, std::move(fn), owner);
  return *this;
}

bool TweenHandle::kill(bool complete) const {
  TweenManager* m = manager();
  return m && m->kill(*this, complete);
}

std::string TweenHandle::describe() const {
  if (!manager_) return "empty tween handle";
  return "tween handle " + std::to_string(index_) + "." + std::to_string(generation_);
}

// ---- TweenManager ---------------------------------------------------------------------

TweenManager::TweenManager() : serial_(gNextSerial++) { liveManagers().push_back(this); }

TweenManager::~TweenManager() { std::erase(liveManagers(), this); }

TweenManager* TweenManager::find(std::uint32_t serial) {
  for (TweenManager* m : liveManagers())
    if (m->serial_ == serial) return m;
  return nullptr;
}

TweenHandle TweenManager::add(const Tracked& target, std::unique_ptr<TweenAction> action, float duration) {
  if (!action) throw std::invalid_argument("a tween needs an action");
  if (!std::isfinite(duration) || duration < 0)
    throw std::invalid_argument("tween duration must be a number of seconds of zero or more, got " +
                                std::to_string(duration));
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // Taken only after the table may have grown, since emplace_back can move the slots and leave an
  // earlier reference dangling.
  Slot& slot = slots_[index];
  slot.live = true;
  slot.tween = Tween{};
  Tween& t = slot.tween;
  t.target.reset(const_cast<Tracked*>(&target));
  // The plain address is kept for comparison only. A later object may be given the same address,
  // so searches by key also require the Ref to be still set.
  t.key = &target;
  t.action = std::move(action);
  t.duration = duration;
  t.createdFrame = Time::current().frameCount;
  ++active_;
  return TweenHandle(serial_, index, slot.generation);
}

// The pointer is good only until the next add(), which may grow the table. A handle with
// generation 1 stops matching once its slot is released, because the slot then holds generation 2.
TweenManager::Slot* TweenManager::slotOf(TweenHandle h) {
  if (h.manager_ != serial_ || h.index_ >= slots_.size()) return nullptr;
  Slot& s = slots_[h.index_];
  return (s.live && s.generation == h.generation_) ? &s : nullptr;
}

const TweenManager::Slot* TweenManager::slotOf(TweenHandle h) const {
  return const_cast<TweenManager*>(this)->slotOf(h);
}

TweenManager::Tween& TweenManager::at(TweenHandle h, const char* what) {
  Slot* s = slotOf(h);
  if (!s) throw std::logic_error(std::string(what) + " through " + h.describe() +
                                 ", which is stale: its tween has completed or was killed");
  return s->tween;
}

bool TweenManager::isActive(TweenHandle h) const {
  const Slot* s = slotOf(h);
  return s && s->tween.target;
}

void TweenManager::setEase(TweenHandle h, Ease curve) { at(h, "setEase").ease = curve; }

void TweenManager::setLoops(TweenHandle h, int loops) {
  if (loops < -1) throw std::invalid_argument("tween loops must be -1 (endless) or a count, got " + std::to_string(loops));
  // Zero is taken as one play, so the loop arithmetic in advance() sees either -1 or a count of at
  // least 1.
  at(h, "setLoops").loops = loops == 0 ? 1 : loops;
}

void TweenManager::setDelay(TweenHandle h, float seconds) {
  if (!std::isfinite(seconds) || seconds < 0)
    throw std::invalid_argument("tween delay must be zero or more seconds, got " + std::to_string(seconds));
  Tween& t = at(h, "setDelay");
  // Once the tween has started its start value has been read, so a late delay is ignored without
  // an error.
  if (!t.started) t.delayLeft = seconds;
}

void TweenManager::setIgnoreTimeScale(TweenHandle h, bool ignore) { at(h, "setIgnoreTimeScale").unscaled = ignore; }

void TweenManager::setOnComplete(TweenHandle h, std::function<void()> fn, Component* owner) {
  Tween& t = at(h, "onComplete");
  t.onComplete = std::move(fn);
  t.owner.reset(owner);
  // A Ref to a destroyed owner reads the same as no owner at all; this flag tells the two apart,
  // so finish() can skip the callback in the first case and run it in the second.
  t.hasOwner = owner != nullptr;
}

void TweenManager::release(std::uint32_t index) {
  Slot& s = slots_[index];
  s.live = false;
  // Makes every handle to the old tween stale before the index goes back on the free list, where
  // the next add() takes it first.
  ++s.generation;
  s.tween = Tween{};  // drops the action and any captures of the callback now
  free_.push_back(index);
  --active_;
}

std::function<void()> TweenManager::finish(std::uint32_t index, bool withCallback) {
  Tween& t = slots_[index].tween;
  std::function<void()> call;
  if (withCallback && t.onComplete && (!t.hasOwner || t.owner)) {
    // Without an owner, a component target is reported instead. For an object target the cast
    // gives null, and the name carries the object's path.
    Component* reportAs = t.owner ? t.owner.get() : dynamic_cast<Component*>(t.target.get());
    call = [fn = std::move(t.onComplete), owner = t.owner, hasOwner = t.hasOwner, reportAs = Ref<Component>(reportAs),
            name = callbackName(t.target.get())] {
      if (hasOwner && !owner) return;  // its owner went away since
      World::guard(reportAs.get(), name, fn);
    };
  }
  // The callback has been moved out by now, because this wipes the tween it was stored in. The
  // caller must not use its own reference to the tween after this.
  release(index);
  return call;
}

void TweenManager::update(double scaledDelta, double unscaledDelta, long frame) {
  // By index and re-reading the slot: callbacks may add tweens (growing the table) or kill
  // any tween, this one included. Tweens made during this frame wait for the next.
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    // A tween made in frame 12 first moves in the update for frame 13. This also holds when a
    // callback's new tween reuses a slot the loop has yet to reach.
    if (!s.live || s.tween.createdFrame >= frame) continue;
    advance(i, scaledDelta, unscaledDelta);
  }
}

void TweenManager::advance(std::uint32_t index, double scaledDelta, double unscaledDelta) {
  Tween& t = slots_[index].tween;
  if (!t.target) {  // its target was destroyed: nothing to finish, nothing to call
    release(index);
    return;
  }
  double dt = t.unscaled ? unscaledDelta : scaledDelta;
  if (t.delayLeft > 0) {
    t.delayLeft -= static_cast<float>(dt);
    if (t.delayLeft > 0) return;
    // Time left over from the delay goes into the first loop: with 0.1 s to wait and a step of
    // 0.25 s, the tween starts 0.15 s in.
    dt = -t.delayLeft;
    t.delayLeft = 0;
  }
  if (!t.started) {
    t.started = true;
    t.action->begin();
    beginCalmly(t);
  }
  t.loopTime += dt;
  // A zero duration finishes on its first step, whatever its loop count, and so never reaches the
  // divisions below.
  bool done = t.duration <= 0;
  if (!done && t.loopTime >= t.duration) {
    // One long step may cover several loops. With a duration of 0.5 and loopTime 1.25, whole is 2:
    // a tween of three loops goes on at 0.25 in its last one, a tween of two is done.
    const double whole = std::floor(t.loopTime / t.duration);
    if (t.loops >= 0 && t.loopsDone + whole >= t.loops) {
      done = true;
    } else {
      if (t.loops >= 0) t.loopsDone += static_cast<int>(whole);  // below t.loops here
      t.loopTime -= whole * t.duration;  // restarts from the start value
    }
  }
  if (done) {
    t.action->apply(1);
    if (auto call = finish(index, true)) call();
    return;
  }
  t.action->apply(t.still ? 1.0f : ease(t.ease, static_cast<float>(t.loopTime / t.duration)));
}

// Must follow the action's begin(), as amplitude() may depend on the start value, and must come
// before loopTime is measured against a duration it may lengthen.
void TweenManager::beginCalmly(Tween& t) {
  const TweenMotion motion = t.action->motion();
  const bool swings = motion == TweenMotion::Swing || motion == TweenMotion::Turn || motion == TweenMotion::Hop;
  if (CalmMotion::on()) {
    // No bounce, spin or hop: the end comes at once, and any callback at its usual time.
    t.still = swings;
    // A colour loop cycles no faster than a gentle pulse: under three flashes a second.
    if (motion == TweenMotion::Colour && t.loops != 1 && t.duration < CalmMotion::kSlowestFlashSeconds)
      t.duration = CalmMotion::kSlowestFlashSeconds;
  }
  if (!swings || t.still || !MotionCensus::running()) return;
  const float amplitude = t.action->amplitude();
  if (motion == TweenMotion::Swing) MotionCensus::noteSwing(amplitude);
  else if (motion == TweenMotion::Turn) MotionCensus::noteTurn(amplitude);
  else MotionCensus::noteHop(amplitude);
}

bool TweenManager::kill(TweenHandle h, bool complete) {
  Slot* s = slotOf(h);
  if (!s) return false;
  const std::uint32_t index = h.index_;
  if (complete && s->tween.target) {
    Tween& t = s->tween;
    // apply() works from the start value, so a tween killed during its delay has to read it first.
    if (!t.started) t.started = true, t.action->begin();
    t.action->apply(1);
    if (auto call = finish(index, true)) call();
  } else {
    release(index);
  }
  return true;
}

int TweenManager::kill(const Tracked& target, bool complete) {
  // Collected first: completing one may run a callback that adds or kills others.
  std::vector<TweenHandle> found;
  for (std::uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].live && slots_[i].tween.key == &target && slots_[i].tween.target) found.push_back(TweenHandle(serial_, i, slots_[i].generation));
  int killed = 0;
  // A callback run here may already have stopped a later tween in the list; its handle is then
  // stale, kill() returns false and it is not counted.
  for (TweenHandle h : found) killed += kill(h, complete) ? 1 : 0;
  return killed;
}

bool TweenManager::isTweening(const Tracked& target) const {
  for (const Slot& s : slots_)
    if (s.live && s.tween.key == &target && s.tween.target) return true;
  return false;
}

// Releases without writing end values or running callbacks.
void TweenManager::killAll() {
  for (std::uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].live) release(i);
}

}  // namespace sg
