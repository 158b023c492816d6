/*
 * Turns queued file names into mixer chunks, tracking each in a map entry whose state moves from
 * Queued through Decoding to Done or Skipped. One mutex guards the map and the queue, but is let
 * go during the filter and the decode, so callers never wait for either. Nothing signals a
 * finished decode: callers learn of it by calling request() again.
 */
#include "engine/backends/sdl/clip_decoder.h"

#include "engine/backends/sdl/content_rwops.h"

#include <SDL.h>

#include <algorithm>

namespace sg {

ClipDecoder::ClipDecoder(std::shared_ptr<void> keepAlive, bool threaded, AheadFilter ahead)
    : keepAlive_(std::move(keepAlive)), ahead_(std::move(ahead)) {
  if (threaded) worker_ = std::thread([this] { work(); });
}

ClipDecoder::~ClipDecoder() {
  {
    // Set under the lock so the worker cannot miss it between testing its condition and sleeping.
    // A decode under way finishes before the join; files still queued are dropped.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void ClipDecoder::queue(const std::vector<std::filesystem::path>& files) {
  {
    std::lock_guard lock(mutex_);
    for (const auto& f : files)
      if (entries_.try_emplace(f.string()).second) queue_.push_back(f.string());
  }
  wake_.notify_all();
}

ClipDecoder::Result ClipDecoder::request(const std::filesystem::path& file) {
  const std::string key = file.string();
  {
    std::lock_guard lock(mutex_);
    auto [it, fresh] = entries_.try_emplace(key);
    Entry& e = it->second;
    e.asked = true;
    if (e.state == Entry::Done) return {e.chunk, e.error, true};
    if (e.state == Entry::Skipped) e.state = Entry::Queued;
    if (e.state == Entry::Queued) {
      // First in line, whether it was waiting further back or not queued at all.
      if (!fresh) queue_.erase(std::remove(queue_.begin(), queue_.end(), key), queue_.end());
      queue_.push_front(key);
    }
  }
  wake_.notify_all();
  return {};
}

int ClipDecoder::releaseIdle(const std::function<bool(const std::string&, const Mix_Chunk*)>& inUse) {
  std::lock_guard lock(mutex_);
  int released = 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    const Entry& e = it->second;
    // Failed decodes have no chunk and stay, so their error is still reported without another try.
    if (e.state == Entry::Done && e.chunk && !inUse(it->first, e.chunk.get())) {
      it = entries_.erase(it);
      ++released;
    } else {
      ++it;
    }
  }
  return released;
}

void ClipDecoder::pump() {
  if (worker_.joinable()) return;
  std::unique_lock lock(mutex_);
  if (!queue_.empty()) decodeNext(lock);
}

void ClipDecoder::decodeNext(std::unique_lock<std::mutex>& lock) {
  std::string key = queue_.front();
  queue_.pop_front();
  // This reference outlives the unlock below: map nodes do not move, and releaseIdle() erases only
  // Done entries.
  Entry& entry = entries_[key];
  if (entry.state != Entry::Queued) return;
  entry.state = Entry::Decoding;
  const bool asked = entry.asked;
  lock.unlock();
  if (!asked && ahead_ && !ahead_(key)) {
    lock.lock();
    // Not ahead of time: decoded when a play asks for it (which may have happened meanwhile).
    entry.state = entry.asked ? Entry::Queued : Entry::Skipped;
    if (entry.asked) queue_.push_front(key);
    return;
  }
  Mix_Chunk* raw = Mix_LoadWAV_RW(openContentRW(key), 1);
  // Read at once, on the thread that decoded, because SDL keeps its error text per thread.
  std::string error = raw ? "" : Mix_GetError();
  std::shared_ptr<void> keep = keepAlive_;
  Chunk chunk = raw ? Chunk(raw, [keep](Mix_Chunk* c) { Mix_FreeChunk(c); }) : nullptr;
  lock.lock();
  entry.chunk = std::move(chunk);
  entry.error = std::move(error);
  entry.state = Entry::Done;
}

void ClipDecoder::work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) break;
    decodeNext(lock);
  }
  lock.unlock();
  SDL_TLSCleanup();  // SDL's per-thread error text, on a thread SDL did not start
}

}  // namespace sg
