// Checked access to a component content promises: found, or an error naming object and type.
#include "engine/core/require_component.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

class RequireComponentTest : public EngineTest {};

TEST_F(RequireComponentTest, ReturnsTheComponentOrNamesWhatIsMissing) {
  Scene& scene = openJson(R"({"objects":[{"name":"Menu","children":[
    {"name":"Play","components":[{"type":"Button"}]},{"name":"Rate"}]}]})");
  GameObject* play = scene.findByPath("/Menu/Play");
  GameObject* rate = scene.findByPath("/Menu/Rate");
  ASSERT_NE(play, nullptr);
  ASSERT_NE(rate, nullptr);
  EXPECT_EQ(&requireComponent<Button>(*play), play->getComponent<Button>());
  try {
    requireComponent<Button>(*rate);
    FAIL() << "no error for a missing Button";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "/Menu/Rate has no Button");
  }
}

}  // namespace
}  // namespace sg::test
