// The grown-ups' gate, as the prefab the menu and the consent form use: how often a child
// gets through by chance, the rest after three wrong answers, and a grown-up's pass.
#include "game/menus/parent_gate.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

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
  // What the question says, turned back into digits as a reader would.
  static std::string readAloud(const std::string& words) {
    static const std::map<std::string, char> kDigit = {{"zero", '0'}, {"one", '1'}, {"two", '2'}, {"three", '3'},
                                                       {"four", '4'}, {"five", '5'}, {"six", '6'}, {"seven", '7'},
                                                       {"eight", '8'}, {"nine", '9'}};
    std::istringstream in(words);
    std::string out;
    for (std::string w; in >> w;) out += kDigit.at(w);
    return out;
  }
  ParentGate* gate_ = nullptr;
  int passes_ = 0;
};

TEST_F(ParentGateTest, RandomTapsPassFewerThanOneOpeningInAThousand) {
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
  EXPECT_LT(passes_ * 1000, openings) << passes_ << " passes in " << openings << " openings";
}

TEST_F(ParentGateTest, NoOneFixedAnswerPassesOneOpeningInAHundred) {
  constexpr int kSeeds = 20, kOpeningsPerSeed = 5000;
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
  EXPECT_LT(commonest->second * 100, kSeeds * kOpeningsPerSeed) << commonest->first << " asked " << commonest->second;
}

TEST_F(ParentGateTest, AGrownUpReadsTheQuestionAndPassesOnce) {
  for (int i = 0; i < 20; ++i) {
    open();
    ASSERT_TRUE(gate().quiz->activeSelf());
    const std::string said = readAloud(gate().question->text);
    EXPECT_EQ(said, gate().expectedAnswer()) << gate().question->text;
    EXPECT_EQ(said.size(), 4u);
    type(said);
    EXPECT_EQ(passes_, i + 1);
    EXPECT_FALSE(gate().isOpen());
  }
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
