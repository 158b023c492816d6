#include "game/menus/parent_gate.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"

namespace sg {

SG_REFLECT(ParentGate) {
  t.field("panel", &ParentGate::panel);
  t.field("question", &ParentGate::question);
  t.field("answer", &ParentGate::answer);
  t.field("onPass", &ParentGate::onPass);
  t.field("first", &ParentGate::first);
  t.field("second", &ParentGate::second);
  t.field("typed", &ParentGate::typed);
  t.op("Open", &ParentGate::Open);
  t.op("Close", &ParentGate::Close);
  t.op("Press", &ParentGate::Press);
}

namespace {
// Every pair of digits 1..9 whose sum has two digits: 45 of them, each equally likely.
constexpr int kPairs = 45;
std::pair<int, int> pairAt(int index) {
  for (int a = 1; a <= 9; ++a)
    for (int b = 10 - a; b <= 9; ++b)
      if (index-- == 0) return {a, b};
  throw std::logic_error("parent gate: no sum number " + std::to_string(index));
}
}  // namespace

void ParentGate::drawSum() {
  std::pair<int, int> drawn;
  do {
    drawn = pairAt(Engine::get().app().random().range(0, kPairs));
  } while (drawn.first == first && drawn.second == second);
  first = drawn.first;
  second = drawn.second;
}

void ParentGate::Open() {
  drawSum();
  typed.clear();
  question->text = std::to_string(first) + " + " + std::to_string(second) + " =";
  answer->text.clear();
  panel->setActive(true);
}

void ParentGate::Close() {
  typed.clear();
  if (panel->activeSelf()) closedFrame_ = Time::current().frameCount;
  panel->setActive(false);
}

void ParentGate::Press(int digit) {
  if (!panel->activeSelf()) return;
  if (digit < 0 || digit > 9) throw std::out_of_range("parent gate: key " + std::to_string(digit) + " is not a digit");
  typed += static_cast<char>('0' + digit);
  answer->text = typed;
  const std::string expected = std::to_string(first + second);
  if (expected.compare(0, typed.size(), typed) != 0) {
    Close();  // a wrong digit: the child goes back to the menu, nothing opens
    return;
  }
  if (typed.size() < expected.size()) return;
  Close();
  log::info("parent gate passed");
  for (const ButtonBinding& b : std::vector<ButtonBinding>(onPass))
    World::guard(this, "parent gate onPass " + b.operation, [&b] { invokeBinding(b); });
}

void ParentGate::update() {
  if (!panel->activeSelf()) return;
  if (Input::current().keyReleasedThisFrame(Key::Escape)) Close();
}

bool ParentGate::holdsBackKey() const {
  return panel->activeSelf() || closedFrame_ == Time::current().frameCount;
}

}  // namespace sg
