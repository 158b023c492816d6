// Sound that never stalls a frame: music plays streamed from its file, an effect played before
// its decode is done counts as playing and sounds once it is, and without a thread the decoder
// works its queue between frames, a clip asked for first.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/backends/sdl/clip_decoder.h"
#include "engine/backends/sdl/sdl_audio.h"

namespace sg::test {
namespace {

const std::filesystem::path kBuilt = SG_BUILD_DIR "/content/sounds";

TEST(StreamedSound, MusicStreamsAndAnEffectSoundsOnceDecoded) {
  auto device = createSdlAudio({.headless = true, .channels = 4, .driver = {}});
  ASSERT_EQ(device->name().rfind("SDL2_mixer", 0), 0u);
  auto music = device->loadClip(kBuilt / "music_loop.ogg");
  ASSERT_GE(music->length, 8.0);  // long enough to count as music
  device->play(0, *music, true);
  EXPECT_TRUE(device->playing(0));
  EXPECT_NE(Mix_PlayingMusic(), 0);  // SDL2_mixer's music stream, not a decoded chunk
  EXPECT_EQ(Mix_Playing(0), 0);

  // Not decoded yet: it counts as playing at once and sounds once its decode is done.
  auto coin = device->loadClip(kBuilt / "coin.ogg");
  device->play(1, *coin, false);
  EXPECT_TRUE(device->playing(1));
  for (int frame = 0; frame < 500 && Mix_Playing(1) == 0; ++frame) {
    device->update();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_NE(Mix_Playing(1), 0);

  device->stop(0);
  EXPECT_FALSE(device->playing(0));
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST(StreamedSound, WithoutAThreadTheQueueIsWorkedBetweenFramesAskedForFirst) {
  auto mixer = createSdlAudio({.headless = true, .channels = 1, .driver = {}});  // opens the mixer
  ClipDecoder decoder(nullptr, false, [](const std::filesystem::path& f) { return f.stem() != "music_loop"; });
  decoder.queue({kBuilt / "click.ogg", kBuilt / "music_loop.ogg", kBuilt / "coin.ogg"});
  EXPECT_FALSE(decoder.request(kBuilt / "coin.ogg").done);  // nothing decodes by itself
  decoder.pump();
  EXPECT_TRUE(decoder.request(kBuilt / "coin.ogg").chunk);  // it went first
  EXPECT_FALSE(decoder.request(kBuilt / "click.ogg").done);
  decoder.pump();
  EXPECT_TRUE(decoder.request(kBuilt / "click.ogg").chunk);
  decoder.pump();  // music is not decoded ahead
  decoder.pump();
  EXPECT_FALSE(decoder.request(kBuilt / "music_loop.ogg").done);
  decoder.pump();  // but it is when asked for
  EXPECT_TRUE(decoder.request(kBuilt / "music_loop.ogg").chunk);
  EXPECT_FALSE(decoder.request(kBuilt / "no_such_clip.ogg").done);
  decoder.pump();
  auto missing = decoder.request(kBuilt / "no_such_clip.ogg");
  EXPECT_TRUE(missing.done);
  EXPECT_FALSE(missing.chunk);
  EXPECT_FALSE(missing.error.empty());
}

}  // namespace
}  // namespace sg::test
