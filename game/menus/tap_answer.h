// tap_answer.h — something that looks alive answers a tap at once: it wiggles and plays its
// sound (a locked card's padlock, the category screen's car, a sleeping vehicle). A world
// object answers a press on its collider; a UI button binds `Answer`. It does nothing else,
// so a tap that cannot do anything still never goes unanswered. In calm mode the sound answers
// alone: the wiggle is decoration.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/reflect/asset_ref.h"

namespace sg {

class TapAnswer : public Component {
 public:
  Ref<GameObject> wiggles;          // what wiggles; this object when unset
  AssetRef<AudioClip> sound;        // played on the effect channel of the scene's sound service
  float degrees = 12;               // how far it turns each way
  float seconds = 0.45f;            // how long the wiggle lasts
  float beatsPerSecond = 5;

  void Answer();
  bool answering() const { return left_ > 0; }

  void onPointerDown() override { Answer(); }
  void update() override;
  void onDisable() override;

 private:
  GameObject& target();
  void straighten();

  float left_ = 0;    // seconds of wiggle still to go
  float restZ_ = 0;   // the target's own turn, given back at the end
};

}  // namespace sg
