// audio_test.cpp — clips and sources through the real SDL2_mixer on SDL's dummy driver (which
// plays in real time, so the clips are a tenth of a second), and the silent bookkeeping a
// machine without a sound card gets, stepped on the simulated clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/backends/sdl/sdl_audio.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "tests/unit/support/content_index_writer.h"
#include "tests/unit/support/engine_fixture.h"
#include "tools/sound_synth/wav_writer.h"

namespace sg::test {
namespace {

using Clock = std::chrono::steady_clock;

struct ToneFile {
  const char* name;
  double seconds;
  int rate;
  int channels;
};

// Mixer converts every clip to 44.1 kHz stereo; the lengths must survive that.
const std::vector<ToneFile> kTones = {
    {"tone_short", 0.1, 44100, 1},
    {"tone_mid", 0.25, 22050, 2},
    {"tone_long", 1.0, 48000, 1},
};

// SetUp only writes the clips; each test builds its engine through start or startSilent, because
// the device and the mute option are fixed when the engine and its audio system are made.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log history is shared and outlives engines, so errorsSince looks only at lines from this
    // position on.
    logStart_ = log::history().size();
    std::filesystem::create_directories(content_.path() / "sounds");
    for (const ToneFile& t : kTones) {
      synth::PcmClip pcm{t.rate, t.channels, {}};
      // Rounded to whole frames: 0.25 s at 22050 Hz is 5512.5, written as 5513, which is 0.02 ms
      // too long and well within the tolerance of the length test.
      auto frames = static_cast<std::size_t>(std::lround(t.seconds * t.rate));
      // Samples are interleaved, so each frame pushes the same value once per channel. A step of
      // 0.06 radians is about 421 Hz at a rate of 44100.
      for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < t.channels; ++c) pcm.samples.push_back(0.3f * std::sin(static_cast<float>(i) * 0.06f));
      ASSERT_FALSE(synth::write_wav(content_.path() / "sounds" / (std::string(t.name) + ".wav"), pcm).has_value());
    }
    // Has the first four letters of a WAV file but no valid content, so it is found by name and
    // then fails to decode.
    std::ofstream(content_.path() / "sounds" / "broken.wav") << "RIFF, but not really";
  }
  void TearDown() override { engine_.reset(); }

  // A headless engine (dummy driver) with only the audio system, or with `device` in it.
  void start(bool mute = false, std::unique_ptr<AudioDevice> device = nullptr) {
    // Tests may call this more than once. Sources and the old audio_ die with the previous engine,
    // so references taken before a restart must not be used after it.
    engine_.reset();
    // Written after SetUp has made the clips, and before the engine that looks them up by name.
    test::writeContentIndex(content_.path());
    engine_ = std::make_unique<Engine>(EngineOptions{.contentDir = content_.path(),
                                                     .generatedContent = {content_.path()},
                                                     .fixedFrameDelta = 1.0 / 60.0,
                                                     .headless = true,
                                                     .mute = mute,
                                                     .withSystems = false,
                                                     .audioDevice = [] { return createSdlAudio({.headless = true}); }});
    // A device passed in is handed over to the audio system. Without one the system is left to get
    // its own, which the name check in the clip length test expects to be the mixer on the dummy
    // driver. audio_ only borrows the system from the engine.
    audio_ = device ? &engine_->addSystem(std::make_unique<AudioSystem>(*engine_, std::move(device)))
                    : &engine_->addSystem(std::make_unique<AudioSystem>(*engine_));
  }
  void startSilent(int channels = AudioSystem::kChannels) {
    engine_.reset();  // the device below must not outlive nor precede its engine's clock
    // The device is built as an argument, before the body of start runs, so the reset inside start
    // would come too late for it.
    start(false, std::make_unique<SilentAudioDevice>(channels, sdlClipLength));
  }

  // Adds a source to the active scene, opening an empty one first if there is none. The object is
  // filled in before addRoot, so playOnAwake is already off when it enters the scene and nothing
  // sounds until the test asks. The reference is good only while that scene lives.
  AudioSource& source(const std::string& name = "Speaker", const char* clip = "tone_short") {
    auto& root = engine_->scenes().active() ? *engine_->scenes().active() : openEmpty();
    auto object = std::make_unique<GameObject>(name);
    auto& s = object->addComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip = AssetRef<AudioClip>(clip);
    root.addRoot(std::move(object));
    return s;
  }
  Scene& openEmpty() {
    openJson(R"({"objects": []})");
    return *engine_->scenes().active();
  }
  // The scene is loaded as an argument, so when loading throws, replaceActive is not reached and
  // the active scene stays.
  void openJson(const std::string& json) {
    engine_->scenes().replaceActive(
        engine_->scenes().loader().loadJson(nlohmann::json::parse(json), "scene Radio.json", "Radio", 0));
  }

  // Frames until `done`, at most `limit` real seconds (a busy machine starves the mixer
  // thread); the real seconds it took.
  double realSecondsUntil(const std::function<bool()>& done, double limit = 5.0) {
    // Game time advances a fixed sixtieth per frame however fast the loop runs, while the mixer
    // plays in real time, so only a real clock can measure it. done is asked before the first
    // frame, and reaching the limit is not a failure here: the caller must check the condition
    // again.
    auto begin = Clock::now();
    double spent = 0;
    while (!done() && spent < limit) {
      engine_->frame();
      // Yields to the mixer thread; without a pause the loop would spin through frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      spent = std::chrono::duration<double>(Clock::now() - begin).count();
    }
    return spent;
  }
  void realWait(double seconds) {
    // The condition is never met, so the limit ends the wait, with frames running all the while.
    realSecondsUntil([] { return false; }, seconds);
  }
  void gameFrames(int n) {
    // Each frame is 1/60 s of game time and takes no set real time, so this measures playback only
    // on the silent device.
    for (int i = 0; i < n; ++i) engine_->frame();
  }
  std::vector<std::string> errorsSince() const {
    std::vector<std::string> out;
    for (std::size_t i = logStart_; i < log::history().size(); ++i)
      if (log::history()[i].level == log::Line::Level::Error) out.push_back(log::history()[i].text);
    return out;
  }

  // Declared before engine_, so it is destroyed after it and the folder outlives the engine that
  // reads from it.
  TempDir content_;
  std::unique_ptr<Engine> engine_;
  AudioSystem* audio_ = nullptr;
  std::size_t logStart_ = 0;
};

TEST_F(AudioTest, ClipsKnowTheirLengthOnTheMixerAndWhenSilent) {
  for (bool silent : {false, true}) {
    SCOPED_TRACE(silent ? "silent" : "mixer");
    if (silent) startSilent();
    else start();
    EXPECT_EQ(audio_->device().name(), silent ? "silent" : "SDL2_mixer on dummy");
    for (const ToneFile& t : kTones) {
      SCOPED_TRACE(t.name);
      auto clip = AssetRef<AudioClip>(t.name).get();
      ASSERT_NE(clip, nullptr);
      // A millisecond is about 44 frames at 44.1 kHz: room for rounding in the conversion, but not
      // for a mistaken rate or channel count.
      EXPECT_NEAR(clip->length, t.seconds, 1e-3);
    }
    engine_.reset();
  }
}

TEST_F(AudioTest, UnreadableClipIsAnErrorNamingTheFile) {
  start();
  EXPECT_EQ(AssetRef<AudioClip>("broken").get(), nullptr);
  // Checked before the source below is used, since that adds a message of its own and exactly one
  // is allowed here.
  EXPECT_THAT(errorsSince(), ::testing::ElementsAre(::testing::HasSubstr("broken.wav")));
  // The source that names it says so and plays nothing.
  AudioSource& s = source("Speaker", "broken");
  s.play();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, PlayLastsTheClipsLengthOfRealPlayback) {
  start();
  AudioSource& s = source("Speaker", "tone_mid");
  s.play();
  EXPECT_TRUE(s.isPlaying());
  double took = realSecondsUntil([&] { return !s.isPlaying(); });
  // Tells a clip that ended from a wait that ran out at its limit. There is no upper bound on the
  // time, as a busy machine may stretch it.
  EXPECT_FALSE(s.isPlaying());
  // Never shorter than the clip, less the one mixer buffer already mixed when play began.
  EXPECT_GE(took, 0.25 - 0.05);
}

TEST_F(AudioTest, StopEndsAtOnceAndPlayRestartsOnTheSameChannel) {
  start();
  AudioSource& s = source("Speaker", "tone_long");
  s.play();
  auto first = audio_->channelsOf(s);
  ASSERT_EQ(first.size(), 1u);
  s.play();  // a restart, not a second voice
  EXPECT_EQ(audio_->channelsOf(s), first);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  // The device is asked as well as the source, so a channel left sounding behind correct
  // bookkeeping would show.
  EXPECT_FALSE(audio_->device().playing(first[0]));
}

TEST_F(AudioTest, LoopingSourceOutlastsTwiceItsLength) {
  start();
  AudioSource& s = source("Speaker", "tone_short");
  s.loop = true;
  s.play();
  // Two and a half times the 0.1 s clip, so a source that ignored loop would have ended.
  realWait(0.25);
  EXPECT_TRUE(s.isPlaying());
  s.stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapOnTheirOwnChannels) {
  start();
  AudioSource& s = source("Speaker", "tone_long");
  s.play();
  s.playOneShot(AssetRef<AudioClip>("tone_long"));
  s.playOneShot(AssetRef<AudioClip>("tone_long"));
  auto channels = audio_->channelsOf(s);
  ASSERT_EQ(channels.size(), 3u);
  // A set drops duplicates, so three entries mean three different channels. The one-second clip
  // keeps them all busy while the checks run.
  EXPECT_EQ(std::set<int>(channels.begin(), channels.end()).size(), 3u);
  for (int c : channels) EXPECT_TRUE(audio_->device().playing(c)) << "channel " << c;
  s.stop();  // ends the one-shots too
  EXPECT_TRUE(audio_->channelsOf(s).empty());
  for (int c : channels) EXPECT_FALSE(audio_->device().playing(c)) << "channel " << c;
}

TEST_F(AudioTest, ChannelVolumeFollowsSourceAndMute) {
  struct Case {
    const char* name;
    bool engineMuted;
    bool sourceMuted;
    float volume;
    float heard;
  };
  // NaN compares false with both bounds, so a plain clamp would hand it on to the device; it has
  // to come out as silence. The other odd rows are clamped: 3.0 to 1 and -1.0 to 0.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      {"full", false, false, 1.0f, 1.0f},        {"half", false, false, 0.5f, 0.5f},
      {"too loud", false, false, 3.0f, 1.0f},    {"negative", false, false, -1.0f, 0.0f},
      {"not a number", false, false, nan, 0.0f}, {"source muted", false, true, 1.0f, 0.0f},
      {"--mute", true, false, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.engineMuted);
    AudioSource& s = source("Speaker", "tone_long");
    s.mute = c.sourceMuted;
    s.volume = c.volume;
    s.play();
    ASSERT_EQ(audio_->channelsOf(s).size(), 1u);
    // The mixer keeps volume in whole steps from 0 to 128, so one step is about 0.008 and the
    // tolerance allows for one.
    EXPECT_NEAR(audio_->device().volume(audio_->channelsOf(s)[0]), c.heard, 0.01);
    engine_.reset();
  }
}

TEST_F(AudioTest, MutedSoundsStillPlayForTheirLength) {
  start(true);
  AudioSource& s = source("Speaker", "tone_short");
  s.play();
  EXPECT_TRUE(s.isPlaying());
  // Muting sets the volume to zero and must not shorten the sound, so code that waits for
  // isPlaying to turn false takes as long as with sound. The 0.05 s allows for a buffer already
  // mixed.
  EXPECT_GE(realSecondsUntil([&] { return !s.isPlaying(); }), 0.1 - 0.05);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, VolumeChangedWhilePlayingIsHeardFromTheNextFrame) {
  start();
  AudioSource& s = source("Speaker", "tone_long");
  s.play();
  s.volume = 0.25f;
  // Volume is set after play, so this one frame is what carries it to the channel.
  gameFrames(1);
  ASSERT_EQ(audio_->channelsOf(s).size(), 1u);
  EXPECT_NEAR(audio_->device().volume(audio_->channelsOf(s)[0]), 0.25, 0.01);
}

TEST_F(AudioTest, MusicAndEffectsSwitchesSilenceTheirOwnKindAtOnceAndKeepItPlaying) {
  start();
  AudioSource& music = source("Music", "tone_long");
  music.music = true;
  AudioSource& effect = source("Speaker", "tone_long");
  music.play();
  effect.play();
  // at(0) throws if the source has lost its channel, so every use also checks that a silenced
  // sound still holds one.
  auto heard = [&](AudioSource& s) { return audio_->device().volume(audio_->channelsOf(s).at(0)); };
  audio_->setMusicOn(false);
  // No frame has run since the switch, so the change must have reached the channel within the call
  // itself.
  EXPECT_NEAR(heard(music), 0.0, 0.01);
  EXPECT_NEAR(heard(effect), 1.0, 0.01);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(music.switchedOff());
  audio_->setEffectsOn(false);
  audio_->setMusicOn(true);
  EXPECT_NEAR(heard(music), 1.0, 0.01);
  EXPECT_NEAR(heard(effect), 0.0, 0.01);
  gameFrames(1);  // the frame's volume pass keeps the switch
  EXPECT_NEAR(heard(effect), 0.0, 0.01);
  std::vector<std::string> lines;
  for (const log::Line& l : log::history()) lines.push_back(l.text);
  EXPECT_THAT(lines, ::testing::IsSupersetOf({"sound: music off", "sound: effects off", "sound: music on"}));
}

TEST_F(AudioTest, MissingClipInASceneNamesSceneObjectAndClip) {
  start();
  try {
    openJson(R"({"objects": [{"name": "Shelf", "children": [
                  {"name": "Radio", "components": [{"type": "AudioSource", "clip": "no_such_tune"}]}]}]})");
    FAIL() << "a scene naming a missing clip loaded";
  } catch (const SceneLoadError& e) {
    // The message must lead to the mistake by itself: the scene's file, the path through the
    // parent to the object, and the clip's name.
    EXPECT_THAT(e.what(), ::testing::AllOf(::testing::HasSubstr("Radio.json"), ::testing::HasSubstr("/Shelf/Radio"),
                                           ::testing::HasSubstr("no_such_tune")));
  }
}

TEST_F(AudioTest, MusicPlaysWhenEnabledAndEndsWithItsObjectAndScene) {
  start();
  openJson(R"({"objects": [{"name": "Music", "components": [
                {"type": "AudioSource", "clip": "tone_short", "loop": true, "playOnAwake": true}]}]})");
  auto* music = engine_->world().findComponent<AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  // The channel number is kept because a stopped source no longer leads to its channel; the device
  // is then asked about that number directly.
  int channel = audio_->channelsOf(*music).at(0);

  music->gameObject().setActive(false);
  EXPECT_FALSE(audio_->device().playing(channel));
  music->gameObject().setActive(true);
  EXPECT_TRUE(music->isPlaying());

  // Enabling started a new playback, which may have another channel, so it is looked up again. The
  // source goes with its scene in the next step, and only the number is used from there.
  channel = audio_->channelsOf(*music).at(0);
  openEmpty();  // the next scene replaces this one and its music
  EXPECT_FALSE(audio_->device().playing(channel));
  // A frame after the source is gone: the audio system must no longer reach for it.
  gameFrames(1);
}

TEST_F(AudioTest, SourceWithoutClipIsQuietOnEnableButPlayIsAnError) {
  start();
  openJson(R"({"objects": [{"name": "Effects", "components": [{"type": "AudioSource"}]}]})");
  auto* effects = engine_->world().findComponent<AudioSource>();
  ASSERT_NE(effects, nullptr);
  // Enabling without a clip must stay quiet, because an object may hold a source just for
  // one-shots; only an explicit play is reported.
  EXPECT_TRUE(errorsSince().empty());
  effects->play();
  effects->playOneShot({});
  EXPECT_THAT(errorsSince(), ::testing::ElementsAre(::testing::HasSubstr("/Effects: play() with no clip"),
                                                    ::testing::HasSubstr("/Effects: playOneShot() with no clip")));
  EXPECT_FALSE(effects->isPlaying());
}

TEST_F(AudioTest, IsPlayingAndOperationsReachScenesAndScenarios) {
  start();
  AudioSource& s = source("Speaker", "tone_long");
  const TypeInfo* type = TypeRegistry::instance().infoOf(s);
  ASSERT_NE(type, nullptr);
  const FieldInfo* isPlaying = type->findField("isPlaying");
  ASSERT_NE(isPlaying, nullptr);
  EXPECT_EQ(isPlaying->toText(&s), "false");
  // The operation takes the clip by name as text, the form a scene or scenario can supply, and its
  // effect is read back through the reflected field.
  TypeRegistry::instance().callOperation(s, "PlayOneShot", OpArg{std::string("tone_short")});
  EXPECT_EQ(isPlaying->toText(&s), "true");
  // isPlaying reports a state and cannot be assigned, so writing it throws instead of being
  // ignored.
  EXPECT_THROW(isPlaying->fromText(&s, "false"), FieldError);
  TypeRegistry::instance().callOperation(s, "Stop", OpArg{});
  EXPECT_EQ(isPlaying->toText(&s), "false");
}

// Silent bookkeeping: stepped on the simulated clock, so exact.

TEST_F(AudioTest, NoSoundDeviceLogsOneErrorAndKeepsTheBookkeeping) {
  // The driver's name matches none, so opening fails and the system falls back to the silent
  // device.
  start(false, createSdlAudio({.headless = false, .channels = 8, .driver = "no-such-driver"}));
  EXPECT_THAT(errorsSince(), ::testing::ElementsAre(::testing::HasSubstr("no-such-driver")));
  EXPECT_EQ(audio_->device().name(), "silent");
  AudioSource& once = source("Once", "tone_short");
  AudioSource& looped = source("Looped", "tone_short");
  looped.loop = true;
  once.play();
  looped.play();
  gameFrames(5);  // 0.083 s of the 0.1 s clip
  EXPECT_TRUE(once.isPlaying());
  gameFrames(2);  // 0.117 s
  EXPECT_FALSE(once.isPlaying());
  // Half a second more, five lengths of the clip, so the looped source must have started over
  // several times.
  gameFrames(30);
  EXPECT_TRUE(looped.isPlaying());
  // Still the single error from the start: neither playing nor stepping frames repeats it.
  EXPECT_EQ(errorsSince().size(), 1u);
}

TEST_F(AudioTest, ReplacingTheClipOfAPlayingSourcePlaysTheNewOne) {
  startSilent();
  AudioSource& s = source("Loop", "tone_short");
  s.play();
  s.clip = AssetRef<AudioClip>("tone_long");
  // No second play call is made; the frame itself must notice that the clip differs from the one
  // sounding. Clearing the clip further down is noticed in the same way and stops the source.
  gameFrames(1);
  EXPECT_TRUE(s.isPlaying());
  gameFrames(30);  // half a second: well past the short clip, within the long one
  EXPECT_TRUE(s.isPlaying());
  s.clip = {};
  gameFrames(1);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, WhenEveryChannelIsBusyTheOldestOneShotGivesWay) {
  startSilent(3);
  AudioSource& music = source("Music", "tone_long");
  AudioSource& effects = source("Effects", "tone_long");
  music.play();
  effects.playOneShot(AssetRef<AudioClip>("tone_long"));
  // Sets the first one-shot a frame apart from the second, so that their ages differ on the
  // simulated clock.
  gameFrames(1);
  effects.playOneShot(AssetRef<AudioClip>("tone_short"));
  // With music and two one-shots all three channels are taken. Music started first of all but
  // plays through play(), so it is spared and the older one-shot has to go.
  int newest = audio_->channelsOf(effects).at(1);
  effects.playOneShot(AssetRef<AudioClip>("tone_mid"));  // takes the first one-shot's channel
  EXPECT_TRUE(music.isPlaying());
  auto channels = audio_->channelsOf(effects);
  ASSERT_EQ(channels.size(), 2u);
  EXPECT_THAT(channels, ::testing::Contains(newest));
  // Replacing a one-shot is ordinary and logs no error, unlike the dropped sound below.
  EXPECT_TRUE(errorsSince().empty());

  // With only own channels left busy, a further sound is dropped with a message.
  startSilent(1);
  AudioSource& a = source("A", "tone_long");
  AudioSource& b = source("B", "tone_long");
  a.play();
  b.play();
  EXPECT_TRUE(a.isPlaying());
  EXPECT_FALSE(b.isPlaying());
  // The check above found no errors, so the only one now is from the second engine, and it names
  // the source that was refused.
  EXPECT_THAT(errorsSince(), ::testing::ElementsAre(::testing::HasSubstr("AudioSource on /B")));
}

}  // namespace
// Sent away, every sound holds where it is, a full-screen ad's hold or not; back, each goes on,
// unless the ad still holds it.
TEST_F(AudioTest, TheAppAwayHoldsEverySoundAndComingBackLetsGoOnlyWhatNothingElseHolds) {
  // Notes each pause and resume with its channel before passing it on, so the test can see what
  // reached the device while the silent bookkeeping still works.
  struct RecordingDevice : SilentAudioDevice {
    using SilentAudioDevice::SilentAudioDevice;
    void pause(int c) override {
      calls.push_back("pause " + std::to_string(c));
      SilentAudioDevice::pause(c);
    }
    void resume(int c) override {
      calls.push_back("resume " + std::to_string(c));
      SilentAudioDevice::resume(c);
    }
    std::vector<std::string> calls;
  };
  // As in startSilent, the old engine must go before the new device is built.
  engine_.reset();
  auto owned = std::make_unique<RecordingDevice>(4, sdlClipLength);
  // Ownership moves into the audio system on the next line; this reference stays good as long as
  // that engine lives.
  RecordingDevice& device = *owned;
  start(false, std::move(owned));
  AudioSource& music = source("Music", "tone_long");
  music.loop = true;
  music.play();
  int channel = audio_->channelsOf(music).at(0);
  const std::string pause = "pause " + std::to_string(channel), resume = "resume " + std::to_string(channel);

  // Losing focus sends the app to the background, which is what holds the sounds.
  engine_->app().setFocus(false);
  EXPECT_TRUE(audio_->held());
  AudioSource& late = source("Late", "tone_short");
  late.playOneShot(AssetRef<AudioClip>("tone_short"));  // a sound started away waits too
  engine_->app().setFocus(true);
  EXPECT_FALSE(audio_->held());
  ASSERT_GE(device.calls.size(), 2u);
  EXPECT_EQ(device.calls.front(), pause);
  EXPECT_THAT(device.calls, ::testing::Contains(resume));

  // Forgets the resume of the first half, which would otherwise satisfy or spoil the checks below.
  device.calls.clear();
  audio_->setPaused(true);  // an ad is up
  engine_->app().setFocus(false);
  engine_->app().setFocus(true);
  EXPECT_TRUE(audio_->held());
  // Two holds were in force, the ad's and the app's being away, and coming back lifted just one.
  // Only setPaused(false) below removes the last, and then the channel resumes.
  EXPECT_THAT(device.calls, ::testing::Not(::testing::Contains(resume)));
  audio_->setPaused(false);
  EXPECT_THAT(device.calls, ::testing::Contains(resume));
  EXPECT_TRUE(music.isPlaying());
}

}  // namespace sg::test
