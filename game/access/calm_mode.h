// calm_mode.h — keeps the engine's calm mode (engine/core/calm_motion.h) in step with the
// grown-ups' switch, "GrownUps.Calm", which is on by itself where the device asks for less
// motion (the browser's prefers-reduced-motion). One lives for the process, in the kept scene.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sg {

class CalmMode : public Component {
 public:
  static inline Ref<CalmMode> instance;
  static CalmMode& ensure();

  bool on = false;  // as the engine plays it now

  void awake() override;
  void update() override;
  void onDestroy() override;
};

}  // namespace sg
