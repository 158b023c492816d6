// The task progression: the cursor's walk through groups of stickers, the task number a new
// SceneController shows, and the "VideoAd" markers each step stores.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/menus/scene_controller.h"
#include "game/state/game_manager.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

using Cursor = std::pair<int, int>;

// A sticker board with groups of the given sizes, every group and child inactive.
std::string board(const std::vector<int>& groups) {
  std::string objects, fields;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    std::string kids, paths;
    for (int c = 0; c < groups[g]; ++c) {
      kids += std::string(c ? "," : "") + R"({"name":"C)" + std::to_string(c) + R"(","active":false})";
      paths += std::string(c ? "," : "") + "\"/G" + std::to_string(g) + "/C" + std::to_string(c) + "\"";
    }
    objects += R"({"name":"G)" + std::to_string(g) + R"(","active":false,"children":[)" + kids + "]},";
    fields += std::string(g ? "," : "") + R"({"Level1_Container":"/G)" + std::to_string(g) + R"(","Child_Container":[)" +
              paths + "]}";
  }
  return R"({"objects":[)" + objects +
         R"({"name":"Number","components":[{"type":"Text"}]},
            {"name":"Next"},
            {"name":"Board","components":[{"type":"SceneController","NextBtn":"/Next",
              "LevelNumber_text":"/Number","SelectedContainer":[)" +
         fields + "]}]}]}";
}

class SceneControllerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameManager& game = GameManager::Instance();
    game.TaskCounter = game.Selection_Level_1 = game.Selection_Level_2 = 0;  // a new run
  }
  SceneController& controller() { return *engine_->world().findComponent<SceneController>(); }
  std::string shownNumber() { return engine_->world().findComponent<Text>()->text; }
  // Which child of which group is on screen, as (group, child); (-1, -1) when none.
  Cursor shown(const std::vector<int>& groups) {
    Cursor on{-1, -1};
    Scene& scene = *engine_->scenes().active();
    for (std::size_t g = 0; g < groups.size(); ++g)
      for (int c = 0; c < groups[g]; ++c)
        if (scene.findByPath("/G" + std::to_string(g) + "/C" + std::to_string(c))->activeInHierarchy())
          on = {static_cast<int>(g), c};
    return on;
  }
};

struct Walk {
  const char* name;
  std::vector<int> groups;
  std::vector<Cursor> visits;  // the cursor after each step
};

TEST_F(SceneControllerTest, WalksTheGroupsAndShowsTheNextTaskEachTime) {
  const std::vector<Walk> walks = {
      {"groups of 3 and 2", {3, 2}, {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {0, 0}}},
      {"single-child groups", {1, 1}, {{1, 0}, {0, 0}, {1, 0}}},
      {"one group", {3}, {{0, 1}, {0, 2}, {0, 0}, {0, 1}}},
  };
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.name);
    TearDown();  // each walk starts a new run of the game
    SetUp();
    openJson(board(walk.groups));
    EXPECT_EQ(shownNumber(), "1");  // the first scene of a run
    EXPECT_EQ(shown(walk.groups), (Cursor{0, 0}));
    for (std::size_t step = 0; step < walk.visits.size(); ++step) {
      controller().CallingForSelection();
      const GameManager& game = GameManager::Instance();
      EXPECT_EQ((Cursor{game.Selection_Level_1, game.Selection_Level_2}), walk.visits[step]) << "step " << step + 1;
      EXPECT_EQ(engine_->store().getInt("VideoAd" + std::to_string(step + 1)), 1);
      // The screen changes only when the board is made again.
      openJson(board(walk.groups));
      EXPECT_EQ(shownNumber(), std::to_string(step + 2));
      EXPECT_EQ(shown(walk.groups), walk.visits[step]);
    }
    EXPECT_FALSE(engine_->store().hasKey("VideoAd" + std::to_string(walk.visits.size() + 1)));
  }
}

TEST_F(SceneControllerTest, AStepHidesTheGoOnButtonAndLogsWhereTheCursorWas) {
  openJson(board({2, 1}));
  logStart_ = log::history().size();
  SceneController& board = controller();
  board.CallingForSelection();  // within the group
  EXPECT_FALSE(board.NextBtn->activeSelf());
  board.CallingForSelection();  // past the group's last child
  EXPECT_EQ(infoLogSince(), (std::vector<std::string>{"Cheking either It is ", "GameManager.Instance.Selection_Level_1->0",
                                                  "Cheking either It is ", "sca",
                                                  "GameManager.Instance.Selection_Level_2->1"}));
}

TEST_F(SceneControllerTest, AGroupWithoutChildrenIsRefusedWhenTheSceneLoads) {
  const std::string bad = R"({"objects":[{"name":"G0"},{"name":"Number","components":[{"type":"Text"}]},
      {"name":"Board","components":[{"type":"SceneController","NextBtn":"/G0","LevelNumber_text":"/Number",
        "SelectedContainer":[{"Level1_Container":"/G0","Child_Container":[]}]}]}]})";
  try {
    openJson(bad);
    FAIL() << "the scene loaded";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("`Child_Container` needs at least one child"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace sg::test
