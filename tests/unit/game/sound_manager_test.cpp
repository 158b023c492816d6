// The sound service's celebration cycle, its loop channel and the one music holder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "game/audio/bg_sound_controller.h"
#include "game/audio/sound_manager.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

constexpr const char* kSceneWithService = R"({"objects":[{"prefab":"sound_manager"}]})";
// Every opening of this scene brings its own bg_music holder, so opening it twice in one test
// produces the duplicate.
constexpr const char* kSceneWithMusic = R"({"objects":[{"prefab":"sound_manager"},{"prefab":"bg_music"},
                                                       {"name":"Other"}]})";

// SoundManager::counter is static and outlives both scenes and tests. SetUp puts it back to 0,
// otherwise the set numbers expected below would depend on which tests ran earlier.
class SoundManagerTest : public EngineTest {
 protected:
  bool withSystems() const override { return true; }
  void SetUp() override {
    EngineTest::SetUp();
    SoundManager::counter = 0;  // as in a new process
  }
  // Looked up at each call, so after a second openJson the tests see the service that is current
  // then.
  SoundManager& service() { return SoundManager::current(); }
  // Which of the four celebration bursts are playing, as a bit set.
  std::vector<bool> burstsPlaying() {
    std::vector<bool> out;
    // Kept in the order of TaskParticles, so position i in the result belongs to counter value i.
    for (auto& p : service().TaskParticles) out.push_back(p->isPlaying());
    return out;
  }
};

TEST_F(SoundManagerTest, CelebrationsCycleFromSetOne) {
  openJson(kSceneWithService);
  frames(1);
  std::vector<int> sets;
  // The counter moves on before it is recorded: from 0 it gives 1, 2, 3, wraps to 0 on the fourth
  // call and reaches 1 again on the fifth.
  for (int i = 0; i < 5; ++i) {
    service().PLayParticleAndSOund();
    sets.push_back(SoundManager::counter);
  }
  EXPECT_EQ(sets, (std::vector<int>{1, 2, 3, 0, 1}));
  frames(1);
  // Five calls have started each of the four sets at least once, and starting one does not stop
  // the others.
  EXPECT_THAT(burstsPlaying(), ::testing::ElementsAre(true, true, true, true));
  EXPECT_TRUE(service().effectSource->isPlaying());
}

TEST_F(SoundManagerTest, FirstCelebrationPlaysSetOneOnly) {
  openJson(kSceneWithService);
  frames(1);
  service().PLayParticleAndSOund();
  frames(1);
  EXPECT_THAT(burstsPlaying(), ::testing::ElementsAre(false, true, false, false));
  EXPECT_FALSE(service().FinalParticles->isPlaying());
}

TEST_F(SoundManagerTest, CycleRunsOnInTheNextScene) {
  openJson(kSceneWithService, "Wash");
  frames(1);
  // Two calls bring the counter to 2, so FinalTaskP in the second scene moves it to 3. Only burst
  // 3 plays there, since bursts 1 and 2 were started in the first scene.
  service().PLayParticleAndSOund();
  service().PLayParticleAndSOund();
  openJson(kSceneWithService, "Polish");
  frames(1);
  service().FinalTaskP();
  EXPECT_EQ(SoundManager::counter, 3);
  frames(1);
  EXPECT_TRUE(service().FinalParticles->isPlaying());
  EXPECT_THAT(burstsPlaying(), ::testing::ElementsAre(false, false, false, true));
}

TEST_F(SoundManagerTest, LoopChannelRules) {
  openJson(kSceneWithService);
  frames(1);
  SoundManager& s = service();
  AudioSource& loop = *s.loopSource;
  s.PlayLoop(SoundManager::Clip("water_spray_loop"));
  frames(1);
  EXPECT_TRUE(loop.isPlaying());
  s.PlayLoop(SoundManager::Clip("blower_loop"));  // replaces the clip, keeps the channel going
  frames(1);
  EXPECT_EQ(loop.clip.name(), "blower_loop");
  EXPECT_TRUE(loop.isPlaying());
  // StopLoopForCurrent silences the channel but leaves its clip set, while StopLoop further down
  // also empties it. PlayLoop can start the channel again after the former.
  s.StopLoopForCurrent();
  frames(1);
  EXPECT_FALSE(loop.isPlaying());
  EXPECT_EQ(loop.clip.name(), "blower_loop");
  s.PlayLoop(SoundManager::Clip("motor_loop"));
  frames(1);
  EXPECT_TRUE(loop.isPlaying());
  s.StopLoop();
  frames(1);
  EXPECT_FALSE(loop.isPlaying());
  EXPECT_TRUE(loop.clip.empty());
}

TEST_F(SoundManagerTest, ASecondMusicHolderRemovesItselfAndTheFirstPlaysOn) {
  openJson(kSceneWithMusic, "First");
  frames(2);
  BgSoundController* kept = BgSoundController::Instance();
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->gameObject().survivesSceneChange());
  AudioSource* music = kept->gameObject().getComponent<AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  // The pointers taken above stay usable across this call because the first holder survives the
  // scene change.
  openJson(kSceneWithMusic, "Second");
  frames(2);
  EXPECT_EQ(BgSoundController::Instance(), kept);
  EXPECT_EQ(engine_->world().findComponents<BgSoundController>(true).size(), 1u);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundManagerTest, NoServiceIsALoggedErrorNotACrash) {
  openJson(R"({"objects":[{"name":"Quiet"}]})");
  // current() returns a reference, so it has no null to give back and throws when the scene has no
  // service.
  EXPECT_THROW(SoundManager::current(), std::logic_error);
}

}  // namespace
}  // namespace sg::test
