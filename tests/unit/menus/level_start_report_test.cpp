// The play button's level start on its way to the analytics layer.
#include "game/menus/level_start_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

// Sends level starts through LevelStartReport with no sink connected, then with one that collects
// names and one that throws, and judges the outcome by the collected names and the log.
class LevelStartReportTest : public EngineTest {
 protected:
  void TearDown() override {
    // The sink is static state that outlives a test: without this, the throwing one would still be
    // connected in whichever test runs next.
    LevelStartReport::disconnect();
    EngineTest::TearDown();
  }
};

TEST_F(LevelStartReportTest, WithoutAnalyticsTheLevelStartGoesToTheDebugLog) {
  LevelStartReport::send("MainMenu");
  EXPECT_THAT(logSince(), ::testing::Contains("level start \"MainMenu\" (no analytics connected)"));
}

TEST_F(LevelStartReportTest, TheConnectedSinkGetsEveryLevelStartAndAThrowingOneIsLogged) {
  std::vector<std::string> sent;
  LevelStartReport::connect([&](const std::string& level) { sent.push_back(level); });
  LevelStartReport::send("MainMenu");
  LevelStartReport::send("MainMenu");
  EXPECT_EQ(sent, (std::vector<std::string>{"MainMenu", "MainMenu"}));
  EXPECT_THAT(logSince(), ::testing::Not(::testing::Contains(::testing::HasSubstr("no analytics connected"))));

  // Connecting again replaces the collecting sink; send() must catch what this one throws, so its
  // caller carries on.
  LevelStartReport::connect([](const std::string&) { throw std::runtime_error("analytics is down"); });
  EXPECT_NO_THROW(LevelStartReport::send("MainMenu"));
  EXPECT_THAT(logSince(), ::testing::Contains(::testing::HasSubstr("analytics is down")));
}

}  // namespace
}  // namespace sg::test
