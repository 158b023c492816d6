// The per-type lists systems read instead of scanning every component: they follow
// components entering and leaving the world (added, instantiated, destroyed, scene
// changes), include subclasses, and keep scene order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

class ComponentIndexTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine_->scenes().replaceActive(std::make_unique<Scene>("Index", 0));
  }
  GameObject& add(const std::string& name) {
    return engine_->scenes().active()->addRoot(std::make_unique<GameObject>(name));
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    engine_->world().forEachOf<Collider2D>([&](Collider2D& b) { out.push_back(b.gameObject().name()); });
    return out;
  }
};

TEST_F(ComponentIndexTest, ListsFollowComponentsInAndOutOfTheWorld) {
  add("A").addComponent<BoxCollider2D>();
  EXPECT_EQ(names(), (std::vector<std::string>{"A"}));  // the list starts from what is there
  GameObject& b = add("B");
  b.addComponent<Camera>();
  b.addComponent<CircleCollider2D>();  // another subclass in the same list
  GameObject& c = add("C");
  c.addComponent<BoxCollider2D>();
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "C"}));

  engine_->world().instantiate(b).setName("B copy");
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "C", "B copy"}));

  destroy(b);  // deferred, as always: it leaves at the end of the frame
  frames();
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "C", "B copy"}));
  c.setActive(false);  // inactive objects stay listed; findComponents filters them
  EXPECT_EQ(names().size(), 3u);
  EXPECT_EQ(engine_->world().findComponents<Collider2D>().size(), 2u);
  EXPECT_EQ(engine_->world().findComponents<Collider2D>(true).size(), 3u);

  engine_->scenes().replaceActive(std::make_unique<Scene>("Next", 1));
  EXPECT_TRUE(names().empty());
}

TEST_F(ComponentIndexTest, TheMainCameraFollowsTagsAndActivity) {
  GameObject& plain = add("Plain");
  plain.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), plain.getComponent<Camera>());
  GameObject& tagged = add("Tagged");
  tagged.setTag("MainCamera");
  tagged.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), tagged.getComponent<Camera>());
  tagged.setActive(false);
  EXPECT_EQ(Camera::main(), plain.getComponent<Camera>());
  destroy(plain);
  frames();
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace sg::test
