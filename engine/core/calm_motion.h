// calm_motion.h — calm mode as the engine plays it: no bounce, spin or hop (scale, rotation
// and jump tweens land on their end at once; looping scale, rotation and bobbing clips hold
// still), fewer and slower particles, colour loops no faster than kSlowestFlashSeconds a
// cycle (under three flashes a second), softer music. The game switches it; the engine's
// tweens, clips, particles and audio read it. Timings and end values stay as they are, so
// everything still happens when and where it would.
#pragma once

namespace sg {

struct CalmMotion {
  static constexpr float kParticleShare = 0.35f;  // of each burst and of the rate
  static constexpr float kParticleSpeed = 0.5f;   // of the launch speed
  static constexpr float kSlowestFlashSeconds = 0.5f;
  static constexpr float kMusicVolume = 0.5f;     // of the music's own volume

  static bool on() { return on_; }
  static void set(bool on) { on_ = on; }

 private:
  static inline bool on_ = false;
};

}  // namespace sg
