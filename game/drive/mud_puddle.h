// mud_puddle.h — a puddle on the course: the car's "Stopper" part driving through it splashes
// mud up (a burst and the splash sound) and onto the car, which stays muddy until its next wash
// (MuddyLook on the car's body). Each puddle splashes once.
#pragma once

#include "engine/core/component.h"
#include "engine/particles/particle_system.h"

namespace sg {

class MudPuddle : public Component {
 public:
  Ref<ParticleSystem> splash;  // the drops thrown up

  void onTriggerEnter(Collider2D& other) override;
  bool splashed() const { return splashed_; }

 private:
  bool splashed_ = false;
};

}  // namespace sg
