// gate_question.h — what the grown-ups' gate asks: four digits written out as words ("seven
// two five one"), to be typed on the number pad. A grown-up types it at one look; a child who
// cannot read yet, tapping at random or typing the same answer every time, gets through about
// once in ten thousand openings.
#pragma once

#include <array>
#include <string>

namespace sg {

class Random;

struct GateQuestion {
  static constexpr int kDigits = 4;
  std::array<int, kDigits> digits{};

  std::string words() const;   // "seven two five one"
  std::string answer() const;  // "7251"
  bool operator==(const GateQuestion&) const = default;

  // A fresh question, never the one shown last time; every digit equally likely.
  static GateQuestion draw(Random& random, const GateQuestion& last);
};

}  // namespace sg
