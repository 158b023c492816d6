// mud_puddle.h — what dirties a vehicle on its way: a puddle on the car course (met by the
// car's "Stopper" outline) or a bug cloud in the sky (met by a plane, tagged "Plane"). The
// vehicle gets a burst, a sound and its dirt picture (MuddyLook on its body), and stays dirty
// until its next wash. Each one splashes once.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/particles/particle_system.h"

namespace sg {

class MudPuddle : public Component {
 public:
  Ref<ParticleSystem> splash;     // the drops thrown up
  std::string sound = "splash";   // a clip of the sound service

  void onTriggerEnter(Collider2D& other) override;
  bool splashed() const { return splashed_; }

 private:
  bool splashed_ = false;
};

}  // namespace sg
