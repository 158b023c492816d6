// The grown-ups' gate: the sums it asks and the answers it takes.
#include "game/menus/parent_gate.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/world.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

constexpr const char* kGateScene = R"({"objects":[
  {"name":"Gate","components":[{"type":"ParentGate","panel":"/Canvas/ParentGate",
     "question":"/Canvas/ParentGate/Question","answer":"/Canvas/ParentGate/Answer"}]},
  {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"ParentGate","active":false,"children":[
      {"name":"Question","components":[{"type":"Text"}]},
      {"name":"Answer","components":[{"type":"Text"}]}]}]}]})";

class ParentGateTest : public EngineTest {
 protected:
  ParentGate& gate() {
    if (!gate_) {
      openJson(kGateScene);
      frames(1);
      gate_ = engine_->world().findComponents<ParentGate>().at(0);
    }
    return *gate_;
  }
  int passes() const {
    int n = 0;
    for (const auto& line : logSince()) n += line == "parent gate passed";
    return n;
  }
  ParentGate* gate_ = nullptr;
};

TEST_F(ParentGateTest, AsksAFreshTwoDigitSumOfTwoDigitsEveryTime) {
  std::set<std::pair<int, int>> seen;
  std::pair<int, int> last{0, 0};
  for (int i = 0; i < 400; ++i) {
    gate().Open();
    const std::pair<int, int> sum{gate().first, gate().second};
    EXPECT_TRUE(sum.first >= 1 && sum.first <= 9 && sum.second >= 1 && sum.second <= 9) << sum.first << "+" << sum.second;
    EXPECT_TRUE(sum.first + sum.second >= 10 && sum.first + sum.second <= 18);
    EXPECT_NE(sum, last) << "the same sum twice in a row";
    EXPECT_EQ(gate().question->text, std::to_string(sum.first) + " + " + std::to_string(sum.second) + " =");
    last = sum;
    seen.insert(sum);
    gate().Close();
  }
  EXPECT_EQ(seen.size(), 45u);  // every pair can come up
}

TEST_F(ParentGateTest, OfAllHundredTwoKeyAnswersOnlyTheRightOnePasses) {
  for (int tapped = 0; tapped < 100; ++tapped) {
    gate().Open();
    const int answer = gate().first + gate().second;
    const int before = passes();
    gate().Press(tapped / 10);
    gate().Press(tapped % 10);
    EXPECT_EQ(passes() - before, tapped == answer ? 1 : 0) << "tapped " << tapped << " for " << answer;
    EXPECT_FALSE(gate().panel->activeSelf()) << "the gate stays open after two keys";
  }
}

TEST_F(ParentGateTest, AWrongFirstDigitClosesAtOnceAndAClosedPadTakesNoKeys) {
  gate().Open();
  gate().Press(2);  // every answer starts with 1
  EXPECT_FALSE(gate().panel->activeSelf());
  gate().Press(1);
  gate().Press(gate().first + gate().second - 10);
  EXPECT_EQ(passes(), 0);
  EXPECT_EQ(gate().typed, "");
}

}  // namespace
}  // namespace sg::test
