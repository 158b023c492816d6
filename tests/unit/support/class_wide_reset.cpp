// Every unit test starts from the class-wide start values (game state, `instance` fields,
// process-long counters), whatever the test before it changed.
#include <gtest/gtest.h>

#include "engine/core/class_wide_state.h"

namespace sg::test {
namespace {

class ResetClassWideState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ClassWideState::resetAll(); }
};

[[maybe_unused]] const bool gInstalled =
    (::testing::UnitTest::GetInstance()->listeners().Append(new ResetClassWideState), true);

}  // namespace
}  // namespace sg::test
