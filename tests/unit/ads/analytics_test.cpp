// The analytics facade's events as the SDK keeps them (JSON lines in the data folder), and
// the dependency check of FirebaseInit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "game/analytics/analytics.h"
#include "game/analytics/firebase_init.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/mobile_ads/consent.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

using ::testing::Contains;
using nlohmann::json;

class AnalyticsTest : public EngineTest {
 protected:
  // A family that has answered the consent question (either way) in an earlier run.
  void SetUp() override {
    EngineTest::SetUp();
    // The store belongs to the engine, so the base set-up must run first. Any test that needs an
    // undecided family writes 0 over this value.
    engine_->store().setInt(ads::ConsentInformation::kDecisionKey, 2);
  }
  void TearDown() override {
    // These settings are static in the SDK and outlive the engine, so they go back to their
    // defaults here or the next test would inherit a failed check or a closed collection.
    analytics::AnalyticsSdk::setSimulatedDependencyStatus(analytics::DependencyStatus::Available);
    analytics::AnalyticsSdk::setAnalyticsCollectionEnabled(true);
    EngineTest::TearDown();
  }
  // Reads the whole file again on each call, so counts are totals since the test began. A file
  // that does not exist gives an empty list, and a line that is not JSON throws and fails the
  // test.
  std::vector<json> events() {
    std::vector<json> out;
    std::ifstream in(data_->path() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
  }
};

// Eight calls are made and four events expected. An empty name is not dropped: it still gives an
// event, `Game_Play:`, with nothing after the colon.
TEST_F(AnalyticsTest, TheThreeEventFormsAsJsonLinesWithoutIdentifiers) {
  Analytics::LogLevelStart("MainMenu");
  Analytics::LogGamePlay("0.MainMenu");
  Analytics::LogGamePlay("");
  Analytics::LogEvent("GameExitted", "0.MainMenu", 1);
  // These send nothing.
  Analytics::initialize(1);
  Analytics::rewardedVideoFailed("Drive", 3);
  Analytics::rewardGivenToUser("Drive", 3);
  Analytics::GameOver();

  auto got = events();
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0]["name"], "level_start");
  EXPECT_EQ(got[0]["params"], json({{"level_name", "MainMenu"}}));
  EXPECT_EQ(got[1]["name"], "Game_Play:0.MainMenu");
  EXPECT_EQ(got[1]["params"], json::object());
  EXPECT_EQ(got[2]["name"], "Game_Play:");
  EXPECT_EQ(got[3]["name"], "GameExitted");
  EXPECT_EQ(got[3]["params"], json({{"0.MainMenu", 1.0}}));
  for (const auto& e : got) {
    std::vector<std::string> keys;
    // The JSON library keeps object keys sorted, so this list is alphabetical whatever order the
    // SDK wrote them in. Comparing the full list means that one more key, such as a device
    // identifier, fails the test.
    for (auto it = e.begin(); it != e.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "params", "time"})) << e.dump();
    EXPECT_THAT(e["time"].get<std::string>(), ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T.*Z"));
  }
}

// Events sent before the decision are dropped, not held back: three are sent undecided and one
// after it, and the file ends with just that one.
TEST_F(AnalyticsTest, NothingIsWrittenBeforeTheConsentIsDecided) {
  engine_->store().setInt(ads::ConsentInformation::kDecisionKey, 0);
  Analytics::LogLevelStart("MainMenu");
  Analytics::LogGamePlay("0.MainMenu");
  Analytics::LogEvent("GameExitted", "0.MainMenu", 1);
  EXPECT_TRUE(events().empty());
  EXPECT_THAT(logSince(), Contains("Analytics: consent not decided yet, event Game_Play:0.MainMenu not kept"));
  engine_->store().setInt(ads::ConsentInformation::kDecisionKey, 1);
  Analytics::LogGamePlay("0.MainMenu");
  EXPECT_EQ(events().size(), 1u);
}

TEST_F(AnalyticsTest, CollectionSwitchedOffKeepsNothing) {
  // The set-up has already stored a consent decision, so this switch alone is what keeps the event
  // out.
  analytics::AnalyticsSdk::setAnalyticsCollectionEnabled(false);
  Analytics::LogGamePlay("Wash");
  EXPECT_TRUE(events().empty());
}

struct CheckRow {
  analytics::DependencyStatus status;
  // Also the expected state of collection after the check, since the continuation switches it on
  // only when it sets the app.
  bool appSet;
  const char* line;  // nullptr: no error line
};

// Google Test finds this by its name and uses it to print a failing row as its status instead of
// as raw bytes.
void PrintTo(const CheckRow& row, std::ostream* os) { *os << analytics::dependencyStatusName(row.status); }

class DependencyCheck : public AnalyticsTest, public ::testing::WithParamInterface<CheckRow> {};

TEST_P(DependencyCheck, ContinuationSetsAppOrLogsTheStatusName) {
  analytics::AnalyticsSdk::setSimulatedDependencyStatus(GetParam().status);
  // Collection starts off so that finding it on later proves the continuation did it; it is on by
  // default and the check would otherwise pass by itself.
  analytics::AnalyticsSdk::setAnalyticsCollectionEnabled(false);
  openJson(R"({"objects":[{"name":"Firebase","components":[{"type":"FirebaseInit"}]}]})");
  frames(1);
  auto* init = engine_->world().findComponent<FirebaseInit>();
  ASSERT_NE(init, nullptr);
  init->onDestroy();  // waits for the worker thread to finish its continuation
  frames(2);          // the error line goes through the main-thread queue
  EXPECT_EQ(init->app.load() != nullptr, GetParam().appSet);
  EXPECT_EQ(analytics::AnalyticsSdk::collectionEnabled(), GetParam().appSet);
  if (GetParam().line) EXPECT_THAT(logSince(), Contains(GetParam().line));
  else EXPECT_THAT(logSince(), ::testing::Not(Contains(::testing::HasSubstr("Could not resolve"))));
  // Events are still handed over whatever the check found.
  analytics::AnalyticsSdk::setAnalyticsCollectionEnabled(true);
  // With collection switched on by hand, one event must reach the file in the failed rows too, so
  // the result of the check does not block logging.
  Analytics::LogGamePlay("After");
  EXPECT_EQ(events().size(), 1u);
}

// The status name becomes the last part of each test's name, as in `.../UnavailableMissing`, so it
// must be unique among the rows and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Analytics, DependencyCheck,
    ::testing::Values(CheckRow{analytics::DependencyStatus::Available, true, nullptr},
                      CheckRow{analytics::DependencyStatus::UnavailableMissing, false,
                               "Could not resolve all Firebase dependencies: UnavailableMissing"},
                      CheckRow{analytics::DependencyStatus::UnavailableUpdateRequired, false,
                               "Could not resolve all Firebase dependencies: UnavailableUpdateRequired"}),
    [](const auto& info) { return std::string(analytics::dependencyStatusName(info.param.status)); });

}  // namespace
}  // namespace sg::test
