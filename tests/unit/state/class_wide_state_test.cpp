// The game state set by one test does not leak into the next: the second case runs after
// the first (cases of one suite run in order) and must see the start values.
#include <gtest/gtest.h>

#include "game/audio/sound_manager.h"
#include "game/state/game_manager.h"

namespace sg::test {
namespace {

TEST(ClassWideStateBetweenTests, FirstCaseChangesEverything) {
  GameManager& game = GameManager::Instance();
  game.CarMoodselection = VehicleCategory::Planes;
  game.carSelection = 2;
  game.sceneNumber = 7;
  game.Ad_Bool = true;
  GameManager::activeReward = 4;
  SoundManager::counter = 9;
  SUCCEED();
}

TEST(ClassWideStateBetweenTests, NextCaseStartsFromTheStartValues) {
  const GameManager& game = GameManager::Instance();
  EXPECT_EQ(game.CarMoodselection, VehicleCategory::SimpleCars);
  EXPECT_EQ(game.carSelection, 0);
  EXPECT_EQ(game.sceneNumber, 0);
  EXPECT_FALSE(game.Ad_Bool);
  EXPECT_EQ(GameManager::activeReward, 0);
  EXPECT_EQ(SoundManager::counter, 0);
  EXPECT_EQ(&GameManager::Instance(), &game);  // the same object, put back, not a second one
}

}  // namespace
}  // namespace sg::test
