// Idle components stay off the per-frame update lists, and nothing that does have an update
// is left off: public or private overrides, overrides inherited from a base class.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/scene/scene.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

struct Counts {
  int updates = 0, fixedUpdates = 0;
};
Counts gCounts;

class Counting : public Component {
 public:
  void update() override { ++gCounts.updates; }
  void fixedUpdate() override { ++gCounts.fixedUpdates; }
};
class InheritsCounting : public Counting {};
class PrivatelyCounting : public Component {
  void update() override { ++gCounts.updates; }
  void fixedUpdate() override { ++gCounts.fixedUpdates; }
};
class Idle : public Component {};

class UpdateLists : public EngineTest {};

TEST_F(UpdateLists, EveryComponentWithAnUpdateIsUpdated) {
  engine_->scenes().replaceActive(std::make_unique<Scene>("Updates", 0));
  Scene& scene = *engine_->scenes().active();
  auto& o = scene.addRoot(std::make_unique<GameObject>("O"));
  for (int i = 0; i < 50; ++i) o.addComponent<Idle>();
  o.addComponent<Counting>();
  o.addComponent<InheritsCounting>();
  o.addComponent<PrivatelyCounting>();
  gCounts = {};
  frames(3);
  EXPECT_EQ(gCounts.updates, 3 * 3);
  EXPECT_GT(gCounts.fixedUpdates, 0);
  EXPECT_EQ(gCounts.fixedUpdates % 3, 0);  // all three, each step
}

}  // namespace
}  // namespace sg::test
