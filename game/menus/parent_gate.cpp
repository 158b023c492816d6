/*
 * Asks the question, checks the digits as they are typed and runs what waits behind the gate. Open
 * shows a new question or, during a rest, the picture; Press then leads to a pass, a closed panel
 * or a rest. update handles the Back key and brings a question back when a rest runs out. The
 * wrong-answer count and the rest are shared by all gates, while the question, the digits and the
 * one-off callback belong to one gate.
 */
#include "game/menus/parent_gate.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"
#include "game/audio/sound_manager.h"

namespace sg {

SG_REFLECT(ParentGate) {
  t.field("panel", &ParentGate::panel).required();
  t.field("quiz", &ParentGate::quiz).required();
  t.field("rest", &ParentGate::rest).required();
  t.field("question", &ParentGate::question).required();
  t.field("answer", &ParentGate::answer).required();
  t.field("onPass", &ParentGate::onPass);
  t.field("typed", &ParentGate::typed);
  t.op("Open", &ParentGate::Open);
  t.op("Close", &ParentGate::Close);
  t.op("Press", &ParentGate::Press);
}

SG_CLASS_WIDE_STATE(ParentGate) {
  ParentGate::wrongInARow = 0;
  ParentGate::restUntil = -1;
  ParentGate::restRead = false;
}

namespace {
// Wall time, because the end of a rest is stored and has to keep its meaning in the next run.
double wallNow() { return Engine::get().clock().wallSeconds(); }
}  // namespace

bool ParentGate::resting() const {
  Engine& engine = Engine::get();
  if (!restRead) {
    // A rest begun before the game was closed goes on after it starts again.
    restRead = true;
    if (engine.hasStore())
      if (auto kept = engine.store().getInt(kRestUntilKey); kept > 0) restUntil = std::max(restUntil, kept / 1000.0);
  }
  const double now = wallNow();
  // A record further ahead than one rest means the clock was set back: it rests 30 s from now.
  if (restUntil - now > kRestSeconds) restUntil = now + kRestSeconds;
  return now < restUntil;
}

bool ParentGate::isOpen() const { return panel && panel->activeSelf(); }

void ParentGate::showQuestionOrRest() {
  bool r = resting();
  rest->setActive(r);
  quiz->setActive(!r);
  typed.clear();
  answer->text.clear();
  if (r) return;
  // asked_ is kept through Close, so the next opening does not repeat the question just shown.
  asked_ = GateQuestion::draw(Engine::get().app().random(), asked_);
  question->text = asked_.words();
}

void ParentGate::Open() {
  passed_ = nullptr;
  showQuestionOrRest();
  panel->setActive(true);
}

void ParentGate::OpenFor(std::function<void()> passed) {
  // Open clears passed_, so the callback has to be stored after it.
  Open();
  passed_ = std::move(passed);
}

void ParentGate::Close() {
  typed.clear();
  passed_ = nullptr;
  // Closing a gate that is already closed must not claim this frame's Back key.
  if (panel->activeSelf()) closedFrame_ = Time::current().frameCount;
  panel->setActive(false);
}

void ParentGate::wrongAnswer() {
  // Close leaves the count alone, so wrong answers add up over several openings: the first two
  // close the panel, the third makes 3 < 3 false and starts the rest.
  if (++wrongInARow < kWrongAnswersBeforeRest) {
    Close();  // the child goes back to where it was, nothing opens
    return;
  }
  wrongInARow = 0;
  restUntil = wallNow() + kRestSeconds;
  restRead = true;
  if (Engine::get().hasStore())
    Engine::get().store().setInt(kRestUntilKey, static_cast<std::int64_t>(std::ceil(restUntil * 1000)));
  log::info("parent gate resting after three wrong answers");
  passed_ = nullptr;
  showQuestionOrRest();  // the picture asks for a grown-up
}

void ParentGate::Press(int digit) {
  if (!isOpen() || resting()) return;
  if (digit < 0 || digit > 9) throw std::out_of_range("parent gate: key " + std::to_string(digit) + " is not a digit");
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffectNamed("click");
  typed += static_cast<char>('0' + digit);
  answer->text = typed;
  const std::string expected = asked_.answer();
  // Compared as a prefix: with 563618, a 5 is accepted and 57 is wrong at once, without waiting
  // for six digits.
  if (expected.compare(0, typed.size(), typed) != 0) return wrongAnswer();
  if (typed.size() < expected.size()) return;
  wrongInARow = 0;
  // Taken out first because Close empties passed_.
  auto passed = std::move(passed_);
  Close();
  log::info("parent gate passed");
  // The loop runs over a copy, so a binding that changes onPass does not disturb it.
  for (const ButtonBinding& b : std::vector<ButtonBinding>(onPass))
    World::guard(this, "parent gate onPass " + b.operation, [&b] { invokeBinding(b); });
  if (passed) World::guard(this, "parent gate pass", passed);
}

void ParentGate::update() {
  if (!isOpen()) return;
  if (Input::current().keyReleasedThisFrame(Key::Escape)) return Close();
  if (rest->activeSelf() && !resting()) showQuestionOrRest();  // rested: a grown-up may answer now
}

bool ParentGate::holdsBackKey() const { return isOpen() || closedFrame_ == Time::current().frameCount; }

}  // namespace sg
