// image_decoder.h — decodes pictures into pixels on a few worker threads ahead of their first
// draw (those a frame is about to draw for the first time), so that a scene's first frame does
// not decode them one after another. Only plain pixels are made off the main
// thread; the textures SDL needs stay on it. Where there are no threads (the browser) nothing
// is decoded ahead and take() decodes on the spot, as before.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sg {

class ImageDecoder {
 public:
  // One picture's pixels in the renderer's format; null surface with `error` when unreadable.
  struct Image {
    SDL_Surface* surface = nullptr;
    bool opaque = false;
    std::string error;
  };
  // Decodes one file; called on the workers and on the main thread alike.
  using Decode = std::function<Image(const std::string& file)>;

  // `threads` 0 decodes nothing ahead.
  ImageDecoder(unsigned threads, Decode decode);
  ~ImageDecoder();
  ImageDecoder(const ImageDecoder&) = delete;
  ImageDecoder& operator=(const ImageDecoder&) = delete;

  // Starts decoding the file unless it is already queued or waiting to be taken.
  void ahead(const std::filesystem::path& file);
  // The file's pixels, owned by the caller from now on: the ahead decode (waited for when under
  // way), or decoded here when it was not asked ahead or is still waiting for a worker.
  Image take(const std::filesystem::path& file);
  // Lets go of every picture decoded or decoding ahead that has not been taken.
  void forget();

 private:
  struct Entry {
    enum State { Queued, Decoding, Done } state = Queued;
    bool forgotten = false;  // let go of as soon as its decode ends
    Image image;
  };
  void work();

  unsigned threads_;
  Decode decode_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::map<std::string, Entry> entries_;
  std::deque<std::string> queue_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;  // started with the first file asked ahead
};

}  // namespace sg
