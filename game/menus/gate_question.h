// gate_question.h — what the grown-ups' gate asks: three small products written as words
// ("seven times eight, nine times four, six times three"), whose answers are typed one after
// another on the number pad ("563618"). A grown-up knows them at one look; a child who reads
// number words but not yet the times tables does not. Random taps get through fewer than
// once in ten thousand openings (six digits), and no one fixed answer passes more than once
// in a thousand (the commonest, "242424", is asked about once in 1,700).
#pragma once

#include <array>
#include <string>

namespace sg {

class Random;

struct GateQuestion {
  static constexpr int kProducts = 3;
  // Each factor is 3 to 9, never both 3, so every answer has two digits.
  static constexpr int kSmallestFactor = 3, kLargestFactor = 9;
  struct Product {
    int a = 0, b = 0;
    bool operator==(const Product&) const = default;
  };
  std::array<Product, kProducts> products{};

  std::string words() const;   // "seven times eight, nine times four, six times three"
  std::string answer() const;  // "563618"
  bool operator==(const GateQuestion&) const = default;

  // A fresh question, never the one shown last time; every pair of factors equally likely.
  static GateQuestion draw(Random& random, const GateQuestion& last);
};

}  // namespace sg
