// motion_census.h — what moved on screen since the census started: the most particles alive
// at once, the largest bounce (scale change, as a fraction), spin (degrees) and hop (world
// units) that tweens and clips played, and the fastest flashing of any sprite or picture
// (brightness turning up and down, in flashes a second over any one second). Apart from those,
// the largest lean from level of what play itself turns (a car's body on the ground, a plane
// nosing up with its climb): play, not decoration, so calm mode keeps it. The tweens, clips,
// particles and the code that turns things by hand report as they play; the flashes are
// sampled every frame by the census system. Scenarios read it with the `motion-census` lines.
#pragma once

#include <string>

namespace sg {

struct MotionCensusFigures {
  int particles = 0;
  float swing = 0;
  float turn = 0;
  float hop = 0;
  float flashesPerSecond = 0;
  std::string fastestFlash;  // the object that flashed fastest
  float lean = 0;            // degrees, play's own turning
};

class MotionCensus {
 public:
  static bool running() { return running_; }
  static void start();
  static void stop() { running_ = false; }
  static const MotionCensusFigures& figures() { return figures_; }
  // Goes up at every start, so what watched the last census starts afresh.
  static int generation() { return generation_; }

  static void noteParticles(int alive);
  static void noteSwing(float fraction);
  static void noteTurn(float degrees);
  static void noteHop(float height);
  static void noteFlashes(float perSecond, const std::string& object);
  static void noteLean(float degrees);

 private:
  static inline bool running_ = false;
  static inline MotionCensusFigures figures_;
  static inline int generation_ = 0;
};

}  // namespace sg
