// audio_clip.h — a sound from content/sounds, as scenes name it ("coin"). The audio backend
// that loads it keeps the samples; the clip knows its length so that silent bookkeeping can
// follow it when there is no sound device.
#pragma once

#include <memory>

namespace sg {

struct AudioClip {
  static constexpr const char* kAssetKind = "clip";
  double length = 0;              // seconds of one play-through
  std::shared_ptr<void> samples;  // owned by the backend that loaded it; null on a silent device
};

}  // namespace sg
