// calm_mode.h — puts the engine's calm mode (engine/core/calm_motion.h) in step with the
// grown-ups' switch "GrownUps.Calm", which is on by itself where the device asks for less
// motion (the browser's prefers-reduced-motion): before every scene opens, and at once when
// the corner switches it.
#pragma once

namespace sg::calm_mode {

// Reads the switch and hands it to the engine; logs when that changes what plays.
void apply();

}  // namespace sg::calm_mode
