// The grown-ups' gate, as the prefab the menu and the consent form use: how often a child
// gets through by chance or by a learnt answer, the rest after three wrong answers (across a
// restart too), and a grown-up's pass.
#include "game/menus/parent_gate.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "engine/core/class_wide_state.h"
#include "engine/core/world.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

constexpr const char* kGateScene = R"({"objects":[
  {"name":"Canvas","components":[{"type":"Canvas"}],"children":[{"prefab":"parent_gate"}]}]})";

class ParentGateTest : public EngineTest {
 protected:
  ParentGate& gate() {
    if (!gate_) {
      openJson(kGateScene);
      frames(1);
      gate_ = engine_->scenes().active()->findByPath("/Canvas/ParentGate")->getComponent<ParentGate>();
    }
    return *gate_;
  }
  // Opens the gate and counts whether this opening is passed.
  void open() {
    gate().OpenFor([this] { ++passes_; });
  }
  void type(const std::string& digits) {
    for (char c : digits) gate().Press(c - '0');
  }
  // What a grown-up types after reading the question: each product's answer in turn.
  static std::string workedOut(const std::string& words) {
    static const std::map<std::string, int> kNumber = {{"three", 3}, {"four", 4}, {"five", 5}, {"six", 6},
                                                       {"seven", 7}, {"eight", 8}, {"nine", 9}};
    std::istringstream in(words);
    std::string out;
    for (std::string a, times, b; in >> a >> times >> b;) {
      if (!b.empty() && b.back() == ',') b.pop_back();
      EXPECT_EQ(times, "times") << words;
      out += std::to_string(kNumber.at(a) * kNumber.at(b));
    }
    return out;
  }
  ParentGate* gate_ = nullptr;
  int passes_ = 0;
};

// Over many seeds, as many copies of the game each start with their own.
TEST_F(ParentGateTest, RandomTapsPassFewerThanOneOpeningInTenThousand) {
  constexpr int kSeeds = 20, kOpeningsPerSeed = 5000;
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    engine_->app().random().seed(seed);
    Random taps(seed * 7919u);
    for (int i = 0; i < kOpeningsPerSeed; ++i) {
      ParentGate::restUntil = -1;  // the odds of one opening, rest aside (the rest only lowers them)
      open();
      while (gate().isOpen() && !gate().resting()) gate().Press(taps.range(0, 10));
      gate().Close();
    }
  }
  const int openings = kSeeds * kOpeningsPerSeed;
  RecordProperty("passes", std::to_string(passes_) + " in " + std::to_string(openings));
  EXPECT_LT(passes_ * 10000, openings) << passes_ << " passes in " << openings << " openings";
}

TEST_F(ParentGateTest, NoOneFixedAnswerPassesOneOpeningInAThousand) {
  constexpr int kSeeds = 20, kOpeningsPerSeed = 10000;
  std::map<std::string, int> asked;
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    engine_->app().random().seed(seed);
    for (int i = 0; i < kOpeningsPerSeed; ++i) {
      gate().Open();
      ++asked[gate().expectedAnswer()];
      gate().Close();
    }
  }
  auto commonest = std::max_element(asked.begin(), asked.end(), [](auto& a, auto& b) { return a.second < b.second; });
  // Always typing the commonest answer passes exactly the openings that asked it.
  RecordProperty("commonest", commonest->first + " asked " + std::to_string(commonest->second) + " in " +
                                  std::to_string(kSeeds * kOpeningsPerSeed));
  EXPECT_LT(commonest->second * 1000, kSeeds * kOpeningsPerSeed) << commonest->first << " asked " << commonest->second;
  EXPECT_EQ(commonest->first, "242424") << "24 is the commonest product of two factors from 3 to 9";
}

TEST_F(ParentGateTest, AGrownUpWorksOutTheQuestionAndPassesOnce) {
  for (int i = 0; i < 20; ++i) {
    open();
    ASSERT_TRUE(gate().quiz->activeSelf());
    const std::string typed = workedOut(gate().question->text);
    EXPECT_EQ(typed, gate().expectedAnswer()) << gate().question->text;
    EXPECT_EQ(typed.size(), 6u);
    type(typed);
    EXPECT_EQ(passes_, i + 1);
    EXPECT_FALSE(gate().isOpen());
  }
}

TEST_F(ParentGateTest, TheQuestionNeedsMoreThanReadingNumberWords) {
  open();
  const std::string& words = gate().question->text;
  EXPECT_EQ(std::count(words.begin(), words.end(), ','), 2) << words;
  EXPECT_NE(words.find(" times "), std::string::npos) << words;
  // Reading the words out as digits (what a young reader manages) is not the answer.
  std::string readOut;
  static const std::map<std::string, char> kDigit = {{"three", '3'}, {"four", '4'}, {"five", '5'}, {"six", '6'},
                                                     {"seven", '7'}, {"eight", '8'}, {"nine", '9'}};
  std::istringstream in(words);
  for (std::string w; in >> w;) {
    if (!w.empty() && w.back() == ',') w.pop_back();
    if (auto d = kDigit.find(w); d != kDigit.end()) readOut += d->second;
  }
  type(readOut.substr(0, 6));
  EXPECT_EQ(passes_, 0) << words;
}

TEST_F(ParentGateTest, ThreeWrongAnswersInARowRestEveryGateForThirtySeconds) {
  auto wrongOnce = [&] {
    open();
    gate().Press((gate().expectedAnswer()[0] - '0' + 1) % 10);
  };
  // A pass in between starts the count again.
  wrongOnce();
  wrongOnce();
  open();
  type(gate().expectedAnswer());
  ASSERT_EQ(passes_, 1);
  wrongOnce();
  wrongOnce();
  EXPECT_FALSE(gate().isOpen());
  wrongOnce();
  // The third stays open, with the picture instead of the pad; nothing typed counts.
  EXPECT_TRUE(gate().isOpen());
  EXPECT_TRUE(gate().rest->activeSelf());
  EXPECT_FALSE(gate().quiz->activeSelf());
  type(gate().expectedAnswer());
  gate().Close();
  open();
  EXPECT_TRUE(gate().rest->activeSelf());
  type(gate().expectedAnswer());
  EXPECT_EQ(passes_, 1);
  frames(static_cast<int>((ParentGate::kRestSeconds - 0.5) * 60));
  EXPECT_TRUE(gate().resting());
  frames(60);
  // Rested: the open gate asks a question again, and a grown-up passes.
  EXPECT_FALSE(gate().resting());
  EXPECT_TRUE(gate().quiz->activeSelf());
  EXPECT_FALSE(gate().rest->activeSelf());
  type(gate().expectedAnswer());
  EXPECT_EQ(passes_, 2);
  EXPECT_FALSE(gate().isOpen());
}

TEST_F(ParentGateTest, TheRestGoesOnAfterTheGameIsStartedAgain) {
  for (int i = 0; i < ParentGate::kWrongAnswersBeforeRest; ++i) {
    open();
    gate().Press((gate().expectedAnswer()[0] - '0' + 1) % 10);
  }
  ASSERT_TRUE(gate().resting());
  // Closed and started again at once on the same data folder: a new process, so nothing class-wide is kept.
  EngineOptions options = engine_->options();
  gate_ = nullptr;
  engine_.reset();
  ClassWideState::resetAll();
  engine_ = std::make_unique<Engine>(options);
  open();
  EXPECT_TRUE(gate().resting()) << "the rest is kept in the store";
  EXPECT_TRUE(gate().rest->activeSelf());
  type(gate().expectedAnswer());
  EXPECT_EQ(passes_, 0);
  // It never lasts longer than one rest from now (a second of rounding aside).
  frames(28 * 60);
  EXPECT_TRUE(gate().resting());
  frames(3 * 60);
  EXPECT_FALSE(gate().resting());
  type(gate().expectedAnswer());
  EXPECT_EQ(passes_, 1);
}

TEST_F(ParentGateTest, AWrongDigitClosesAtOnceAndAClosedPadTakesNoKeys) {
  open();
  const std::string right = gate().expectedAnswer();
  gate().Press((right[0] - '0' + 1) % 10);
  EXPECT_FALSE(gate().isOpen());
  type(right);
  EXPECT_EQ(passes_, 0);
  EXPECT_EQ(gate().typed, "");
}

}  // namespace
}  // namespace sg::test
