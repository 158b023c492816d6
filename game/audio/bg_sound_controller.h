// bg_sound_controller.h — keeps exactly one background-music holder alive across scenes.
// The first scene with a holder starts the music; later copies remove themselves before
// their music can start, so the tune plays on without a break.
#pragma once

#include "engine/core/component.h"

namespace sg {

class BgSoundController : public Component {
 public:
  static inline Ref<BgSoundController> instance;

  // The kept holder, or null; makes nothing.
  static BgSoundController* Instance() { return instance.get(); }

  void awake() override;
};

}  // namespace sg
