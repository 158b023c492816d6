// The analytics file is the game's own regular file: a pipe or a folder in its place is
// refused at once with a line that says so, and the game goes on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/analytics/analytics_sdk.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class AnalyticsFileTest : public EngineTest {
 protected:
  void TearDown() override {
    analytics::AnalyticsSdk::setEventsFile({});
    EngineTest::TearDown();
  }
};

TEST_F(AnalyticsFileTest, APipeInPlaceOfTheFileIsRefusedWithoutWaiting) {
  auto fifo = data_->path() / "events.pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  analytics::AnalyticsSdk::setEventsFile(fifo);
  analytics::AnalyticsSdk::logEvent("Game_Play:Wash");  // would wait for a reader for ever
  EXPECT_THAT(logSince(), Contains(HasSubstr("Analytics: event Game_Play:Wash could not be written to " + fifo.string() +
                                             ": it is not a regular file (a pipe)")));
}

TEST_F(AnalyticsFileTest, AFolderInPlaceOfTheFileIsRefused) {
  auto folder = data_->path() / "analytics.jsonl";
  std::filesystem::create_directory(folder);
  analytics::AnalyticsSdk::logEvent("GameExitted");
  EXPECT_THAT(logSince(), Contains(HasSubstr("could not be written to " + folder.string() + ": it is not a regular file (a folder)")));
}

}  // namespace
}  // namespace sg::test
