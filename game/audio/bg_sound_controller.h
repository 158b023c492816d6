// bg_sound_controller.h — keeps exactly one background-music holder alive across scenes.
// The first scene with a holder starts the music; later copies remove themselves before
// their music can start, so the tune plays on without a break. Each part of the game has
// its own tune: a later copy whose clip differs hands that clip to the kept holder, which
// switches to it; a copy that keeps the tune (the loading screen's) changes nothing.
#pragma once

#include "engine/core/component.h"

namespace sg {

class BgSoundController : public Component {
 public:
  static inline Ref<BgSoundController> instance;

  // The kept holder, or null; makes nothing.
  static BgSoundController* Instance() { return instance.get(); }

  // False: this scene plays on whatever tune is playing (the loading screen between parts).
  bool ownTune = true;

  void awake() override;
};

}  // namespace sg
