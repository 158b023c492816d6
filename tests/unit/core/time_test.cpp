/*
 * Checks how frame time is turned into fixed steps and how the time scale affects the clocks. The
 * accumulator cases feed in frame lengths one by one and compare the steps each gives; the last
 * test runs a real engine for two seconds of frames.
 */
#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

struct StepCase {
  const char* name;
  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
  std::vector<double> deltas;
  std::vector<int> steps;
};

class Accumulator : public ::testing::TestWithParam<StepCase> {};

TEST_P(Accumulator, TurnsDeltasIntoWholeSteps) {
  // One accumulator serves the whole case, since what is left of a frame carries over: 0.03 gives
  // one 0.02 step and leaves 0.01, so the next 0.03 gives two.
  FixedStepAccumulator acc;
  std::vector<int> got;
  for (double d : GetParam().deltas) got.push_back(acc.advance(d));
  EXPECT_EQ(got, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Accumulator,
    ::testing::Values(StepCase{"sixty_fps", {1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0}, {0, 1, 1, 1, 1, 1}},
                      StepCase{"exact_fifty_fps", {0.02, 0.02, 0.02}, {1, 1, 1}},
                      StepCase{"spike_runs_several", {0.1}, {5}},
                      // 0.5 s would be 25 steps: capped, and the backlog is dropped
                      StepCase{"spike_is_capped", {0.5, 0.02}, {Time::kMaxStepsPerFrame, 1}},
                      StepCase{"remainder_carries", {0.03, 0.03}, {1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

class FrameTime : public EngineTest {};

TEST_F(FrameTime, TimeScaleSlowsGameTimeNotRealTime) {
  frames(60);
  Time& t = engine_->time();
  EXPECT_NEAR(t.gameTime, 1.0, 1e-9);
  t.timeScale = 0.5;
  frames(60);
  // The second batch adds 60 frames of half length, 0.5 s, to the first second.
  EXPECT_NEAR(t.gameTime, 1.5, 1e-9);
  EXPECT_NEAR(t.realTime, 2.0, 1e-9);
  EXPECT_NEAR(t.deltaTime(), 0.5 / 60.0, 1e-12);
  EXPECT_EQ(t.frameCount, 120);
}

}  // namespace
}  // namespace sg::test
