// The game state set by one test does not leak into the next. The pair of cases shows it
// when the suite runs in one process (cases of one suite run in order); the reset itself,
// which runs before every case, is checked on its own first.
#include <gtest/gtest.h>

#include "engine/core/class_wide_state.h"

#include "game/audio/sound_manager.h"
#include "game/state/game_manager.h"

namespace sg::test {
namespace {

void changeEverything() {
  GameManager& game = GameManager::Instance();
  game.CarMoodselection = VehicleCategory::Planes;
  game.carSelection = 2;
  game.sceneNumber = 7;
  game.Ad_Bool = true;
  GameManager::activeReward = 4;
  SoundManager::counter = 9;
}

void expectStartValues() {
  const GameManager& game = GameManager::Instance();
  EXPECT_EQ(game.CarMoodselection, VehicleCategory::SimpleCars);
  EXPECT_EQ(game.carSelection, 0);
  EXPECT_EQ(game.sceneNumber, 0);
  EXPECT_FALSE(game.Ad_Bool);
  EXPECT_EQ(GameManager::activeReward, 0);
  EXPECT_EQ(SoundManager::counter, 0);
  EXPECT_EQ(&GameManager::Instance(), &game);  // the same object, put back, not a second one
}

TEST(ClassWideState, ResetPutsEveryRegisteredValueBack) {
  changeEverything();
  ClassWideState::resetAll();
  expectStartValues();
}

TEST(ClassWideStateBetweenTests, FirstCaseChangesEverything) { changeEverything(); }
TEST(ClassWideStateBetweenTests, NextCaseStartsFromTheStartValues) { expectStartValues(); }

}  // namespace
}  // namespace sg::test
