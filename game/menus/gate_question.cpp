/*
 * Draws three products and gives them as words to read and as one string of digits to type, with
 * no separators.
 */
#include "game/menus/gate_question.h"

#include "engine/app/random.h"

namespace sg {

namespace {
constexpr const char* kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
}

std::string GateQuestion::words() const {
  std::string out;
  for (const Product& p : products)
    out += (out.empty() ? "" : ", ") + std::string(kWords[p.a]) + " times " + kWords[p.b];
  return out;
}

std::string GateQuestion::answer() const {
  std::string out;
  for (const Product& p : products) out += std::to_string(p.a * p.b);
  return out;
}

GateQuestion GateQuestion::draw(Random& random, const GateQuestion& last) {
  GateQuestion q;
  // A default-made `last` holds zeros, so it matches no draw.
  do {
    for (Product& p : q.products) {
      // Only 3 times 3 is redrawn; other products run from 12 to 81, so the answer has six digits.
      do {
        p = {random.range(kSmallestFactor, kLargestFactor + 1), random.range(kSmallestFactor, kLargestFactor + 1)};
      } while (p.a * p.b < 10);
    }
  } while (q == last);
  return q;
}

}  // namespace sg
