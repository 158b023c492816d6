/*
 * Draws the gate's digits and spells them as words to show and as characters to compare, both in
 * the same order.
 */
#include "game/menus/gate_question.h"

#include "engine/app/random.h"

namespace sg {

namespace {
constexpr const char* kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
}

std::string GateQuestion::words() const {
  std::string out;
  for (int d : digits) out += (out.empty() ? "" : " ") + std::string(kWords[d]);
  return out;
}

std::string GateQuestion::answer() const {
  std::string out;
  for (int d : digits) out += static_cast<char>('0' + d);
  return out;
}

GateQuestion GateQuestion::draw(Random& random, const GateQuestion& last) {
  GateQuestion q;
  // Redraws on a repeat. A default-made `last` is four zeros, so a first question is never "zero
  // zero zero zero".
  do {
    for (int& d : q.digits) d = random.range(0, 10);
  } while (q == last);
  return q;
}

}  // namespace sg
