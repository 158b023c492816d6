// Pictures decoded ahead: each file is decoded once and handed over once, whether a worker or
// the caller decodes it; what is let go is decoded afresh when asked; without threads nothing
// is decoded ahead and the caller decodes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/backends/sdl/image_decoder.h"

namespace sg::test {
namespace {

// A 1x1 picture whose pixel names the file; counts decodes per file and the threads they ran on.
struct CountingDecode {
  std::mutex mutex;
  std::map<std::string, int> decodes;
  std::map<std::string, std::thread::id> decodedOn;
  std::chrono::milliseconds delay{0};

  ImageDecoder::Decode fn() {
    return [this](const std::string& file) {
      std::this_thread::sleep_for(delay);
      ImageDecoder::Image image;
      if (file.ends_with(".bad")) {
        image.error = "not a readable PNG: " + file;
      } else {
        image.surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        *static_cast<Uint32*>(image.surface->pixels) = static_cast<Uint32>(std::hash<std::string>{}(file));
        image.opaque = true;
      }
      std::lock_guard lock(mutex);
      ++decodes[file];
      decodedOn[file] = std::this_thread::get_id();
      return image;
    };
  }
};

Uint32 pixel(const ImageDecoder::Image& image) { return *static_cast<Uint32*>(image.surface->pixels); }
Uint32 expected(const std::string& file) { return static_cast<Uint32>(std::hash<std::string>{}(file)); }

TEST(ImageDecoder, EachPictureAskedAheadIsDecodedOnceAndHandedOverOnce) {
  CountingDecode counting;
  counting.delay = std::chrono::milliseconds(2);
  const std::vector<std::string> files = {"a.png", "b.png", "c.png", "d.png", "e.png", "f.png", "g.png"};
  {
    ImageDecoder decoder(3, counting.fn());
    for (const auto& f : files) decoder.ahead(f);
    decoder.ahead("a.png");  // asked again: still one decode
    for (const auto& f : files) {
      ImageDecoder::Image image = decoder.take(f);
      ASSERT_NE(image.surface, nullptr) << f;
      EXPECT_EQ(pixel(image), expected(f)) << f;
      EXPECT_TRUE(image.opaque);
      SDL_FreeSurface(image.surface);
    }
    // Taken once: the next take decodes again, on the caller's thread.
    ImageDecoder::Image again = decoder.take("a.png");
    EXPECT_EQ(pixel(again), expected("a.png"));
    EXPECT_EQ(counting.decodedOn["a.png"], std::this_thread::get_id());
    SDL_FreeSurface(again.surface);
  }
  for (const auto& f : files) EXPECT_EQ(counting.decodes[f], f == "a.png" ? 2 : 1) << f;
}

TEST(ImageDecoder, AnUnreadableFileGivesItsErrorAheadAsOnTheSpot) {
  CountingDecode counting;
  ImageDecoder decoder(2, counting.fn());
  decoder.ahead("broken.bad");
  ImageDecoder::Image ahead = decoder.take("broken.bad");
  ImageDecoder::Image spot = decoder.take("broken.bad");
  EXPECT_EQ(ahead.surface, nullptr);
  EXPECT_EQ(ahead.error, "not a readable PNG: broken.bad");
  EXPECT_EQ(spot.error, ahead.error);
}

TEST(ImageDecoder, WhatIsLetGoIsFreedAndDecodedAfreshWhenAsked) {
  CountingDecode counting;
  counting.delay = std::chrono::milliseconds(5);
  ImageDecoder decoder(1, counting.fn());
  // Some decoded, one decoding, the rest queued when they are let go: none leaks (the
  // sanitizer build checks), and a take after it decodes again.
  for (const char* f : {"x.png", "y.png", "z.png", "w.png"}) decoder.ahead(f);
  std::this_thread::sleep_for(std::chrono::milliseconds(7));
  decoder.forget();
  ImageDecoder::Image z = decoder.take("z.png");
  ASSERT_NE(z.surface, nullptr);
  EXPECT_EQ(pixel(z), expected("z.png"));
  SDL_FreeSurface(z.surface);
  // Asked ahead again after being let go: decoded again and handed over.
  decoder.ahead("x.png");
  ImageDecoder::Image x = decoder.take("x.png");
  EXPECT_EQ(pixel(x), expected("x.png"));
  SDL_FreeSurface(x.surface);
}

TEST(ImageDecoder, WithoutThreadsNothingIsDecodedAhead) {
  CountingDecode counting;
  ImageDecoder decoder(0, counting.fn());
  decoder.ahead("a.png");
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(counting.decodes["a.png"], 0);
  ImageDecoder::Image image = decoder.take("a.png");
  EXPECT_EQ(pixel(image), expected("a.png"));
  EXPECT_EQ(counting.decodedOn["a.png"], std::this_thread::get_id());
  SDL_FreeSurface(image.surface);
}

}  // namespace
}  // namespace sg::test
