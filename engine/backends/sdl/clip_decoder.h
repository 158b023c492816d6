// clip_decoder.h — decodes sound effects into SDL2_mixer chunks ahead of their first play, so
// that no frame waits for a decode. On the desktop a worker thread decodes; where there are no
// threads (the browser) the same queue is worked on the main thread, one file per pump(), between
// frames. A clip asked for before its turn moves to the front of the queue.
#pragma once

#include <SDL_mixer.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sg {

class ClipDecoder {
 public:
  // The decoded sound, shared with the clips that play it; null while not decoded yet. The
  // decoder keeps every chunk it made for its whole life, so a playing chunk is never freed.
  using Chunk = std::shared_ptr<Mix_Chunk>;
  struct Result {
    Chunk chunk;
    std::string error;  // set when the decode failed
    bool done = false;
  };

  // Decides, where the decoding happens, whether a queued file is decoded ahead (music is not).
  using AheadFilter = std::function<bool(const std::filesystem::path&)>;

  // `keepAlive` is held by every chunk (the mixer must outlive them); `threaded` false works the
  // queue only in pump().
  ClipDecoder(std::shared_ptr<void> keepAlive, bool threaded, AheadFilter ahead);
  ~ClipDecoder();
  ClipDecoder(const ClipDecoder&) = delete;
  ClipDecoder& operator=(const ClipDecoder&) = delete;

  // Queues files not yet queued or decoded, in this order.
  void queue(const std::vector<std::filesystem::path>& files);
  // The file's decode, queued at the front if it is not under way or done.
  Result request(const std::filesystem::path& file);
  // Without a thread: decodes the next queued file here. With one: nothing.
  void pump();
  // Forgets the decoded chunks `inUse` says nothing plays or waits for (a later request
  // decodes them again); returns how many.
  int releaseIdle(const std::function<bool(const std::string& file, const Mix_Chunk*)>& inUse);

 private:
  struct Entry {
    enum State { Queued, Decoding, Done, Skipped } state = Queued;
    bool asked = false;  // requested for a play: decoded whatever the filter says
    Chunk chunk;
    std::string error;
  };
  void decodeNext(std::unique_lock<std::mutex>& lock);
  void work();

  std::shared_ptr<void> keepAlive_;
  AheadFilter ahead_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::map<std::string, Entry> entries_;
  std::deque<std::string> queue_;
  bool stopping_ = false;
  std::thread worker_;  // last: it ends before what it uses
};

}  // namespace sg
