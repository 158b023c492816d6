// coin_counter.h — a counting trigger: every object tagged "Car" that falls in is taken out
// of the scene with a sound and counted on its text (the coin jar at the finish).
#pragma once

#include <cstdint>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace sg {

class CoinCounter : public Component {
 public:
  Ref<AudioSource> CoinSound;
  Ref<Text> TextDisplay;
  std::int32_t counter = 0;

  void onTriggerEnter(Collider2D& other) override;
};

}  // namespace sg
