// The wash station scene agrees with the stage table: every stage's tool is set, carries
// the contact object the table names (with its contact rule), and a dragged tool has its
// drag component; every stage has its button, bound to start that stage.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/ui/button.h"
#include "game/state/game_manager.h"
#include "game/tools/tool_drag.h"
#include "game/tools/universal_collider.h"
#include "game/wash/wash_stages.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

class WashStationScene : public EngineTest {
 protected:
  bool withSystems() const override { return true; }
};

TEST_F(WashStationScene, EveryStageOfTheTableHasItsToolContactObjectAndButton) {
  GameManager::Instance().CarMoodselection = VehicleCategory::SimpleCars;
  GameManager::Instance().carSelection = 0;
  std::ifstream in(SG_TEST_DIR "/../content/scenes/wash_station.json");
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  Scene& scene = openJson(text.str(), "wash_station");
  frames(1);
  WashingScene& station = *WashingScene::instance;
  for (const WashStage& stage : kWashStages) {
    SCOPED_TRACE("stage " + std::to_string(stage.number));
    GameObject* tool = (station.*stage.tool).get();
    ASSERT_NE(tool, nullptr);
    Transform* contact = tool->transform().find(std::string(stage.contact));
    ASSERT_NE(contact, nullptr) << tool->path() << " has no " << stage.contact;
    EXPECT_NE(contact->gameObject().getComponent<UniversalCollider>(), nullptr);
    if (stage.entry == StageEntry::SlideIn) {
      EXPECT_NE(tool->getComponent<DraggableTool>(), nullptr);
    }
    GameObject* button = scene.findByPath("/Canvas/StageButtons/Stage" + std::to_string(stage.number));
    ASSERT_NE(button, nullptr);
    const auto& bindings = button->getComponent<Button>()->onClick;
    ASSERT_EQ(bindings.size(), 1u);
    EXPECT_EQ(bindings[0].operation, "CallingBtnsToPerFormActivity");
    ASSERT_TRUE(std::holds_alternative<int>(bindings[0].argument));
    EXPECT_EQ(std::get<int>(bindings[0].argument), stage.number);
  }
}

}  // namespace
}  // namespace sg::test
