/*
 * Decodes images on worker threads before they are needed and hands each one out once. ahead()
 * queues a file, take() removes its entry and returns the image, and forget() drops what nobody
 * took. The lock is released while an image is decoded, so a Decoding entry must stay in place
 * until its worker returns to it.
 */
#include "engine/backends/sdl/image_decoder.h"

namespace sg {

ImageDecoder::ImageDecoder(unsigned threads, Decode decode) : threads_(threads), decode_(std::move(decode)) {}

ImageDecoder::~ImageDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // The workers must end before the surfaces are freed, as one may still be storing its image in
  // an entry.
  for (auto& w : workers_) w.join();
  for (auto& [file, entry] : entries_) SDL_FreeSurface(entry.image.surface);  // decoded, never drawn
}

void ImageDecoder::ahead(const std::filesystem::path& file) {
  // With no threads nothing is ever queued, and take() decodes each file itself.
  if (threads_ == 0) return;
  {
    std::lock_guard lock(mutex_);
    auto [it, fresh] = entries_.try_emplace(file.string());
    if (!fresh) {
      it->second.forgotten = false;  // asked for again while still decoding
      return;
    }
    // The file is queued before the workers are counted, so the first one starts a worker. Another
    // starts only when more files wait than there are workers, up to threads_.
    queue_.push_back(file.string());
    while (workers_.size() < threads_ && workers_.size() < queue_.size()) workers_.emplace_back([this] { work(); });
  }
  wake_.notify_one();
}

ImageDecoder::Image ImageDecoder::take(const std::filesystem::path& file) {
  {
    std::unique_lock lock(mutex_);
    auto it = entries_.find(file.string());
    if (it != entries_.end()) {
      if (it->second.state == Entry::Queued) {
        // No worker has it yet: decoding here is sooner than waiting for one.
        std::erase(queue_, it->first);
        // The entry leaves together with its place in the queue, since a worker that picks up a
        // key expects to find its entry.
        entries_.erase(it);
      } else {
        // Withdraws an earlier forget(), so that the worker stores the image instead of freeing
        // it. An image already decoded ends the wait at once.
        it->second.forgotten = false;
        done_.wait(lock, [&] { return it->second.state == Entry::Done; });
        Image image = std::move(it->second.image);
        entries_.erase(it);
        return image;
      }
    }
  }
  // Reached for a file never queued or just withdrawn, with the lock released so that workers are
  // not held up.
  return decode_(file.string());
}

void ImageDecoder::forget() {
  std::lock_guard lock(mutex_);
  queue_.clear();
  for (auto it = entries_.begin(); it != entries_.end();) {
    // A worker still refers to this entry, so it is only marked, and the worker frees the surface
    // and erases the entry afterwards.
    if (it->second.state == Entry::Decoding) {
      (it++)->second.forgotten = true;
      continue;
    }
    SDL_FreeSurface(it->second.image.surface);
    it = entries_.erase(it);
  }
}

void ImageDecoder::work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) break;
    std::string key = std::move(queue_.front());
    queue_.pop_front();
    Entry& entry = entries_.at(key);  // entries are only erased once out of the queue
    entry.state = Entry::Decoding;
    lock.unlock();
    Image image = decode_(key);
    lock.lock();
    if (entry.forgotten) {
      SDL_FreeSurface(image.surface);
      entries_.erase(key);
      continue;
    }
    entry.image = std::move(image);
    entry.state = Entry::Done;
    // Callers of take() waiting for different files share this condition, so all are woken and
    // each checks its own entry.
    done_.notify_all();
  }
  lock.unlock();
  SDL_TLSCleanup();  // SDL's per-thread error text, on a thread SDL did not start
}

}  // namespace sg
