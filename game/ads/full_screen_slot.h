// full_screen_slot.h — one full-screen format's place in the ad manager (the interstitial,
// the rewarded ad, the app-open ad): the ad it holds, whether it is on screen now, and the
// growing wait before a failed load is tried again. It reads as the handle it holds
// (`if (slot)`, `slot->show()`); the held ad is destroyed before a load replaces it.
#pragma once

#include <cstddef>
#include <memory>

#include "game/ads/load_retry.h"

namespace sg {

template <class Ad>
class FullScreenSlot {
 public:
  explicit operator bool() const { return ad_ != nullptr; }
  bool operator==(std::nullptr_t) const { return ad_ == nullptr; }
  Ad* operator->() const { return ad_.get(); }

  // A newly loaded ad: held from now, and the wait after failed loads starts over.
  void hold(std::shared_ptr<Ad> ad) {
    ad_ = std::move(ad);
    retry.succeeded();
  }
  // Destroys the held ad, if any (a new load replaces it, or consent was withdrawn).
  void drop() {
    if (!ad_) return;
    ad_->destroy();
    ad_.reset();
  }
  // An ad is held and the SDK says it can be shown.
  bool ready() const { return ad_ && ad_->canShowAd(); }

  bool showing = false;  // on screen now
  LoadRetry retry;

 private:
  std::shared_ptr<Ad> ad_;
};

}  // namespace sg
