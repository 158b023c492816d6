/*
 * Keeps the largest value of each motion figure in one shared static record, raised only while a
 * census runs. Notes before a start or after a stop change nothing, and figures stay readable
 * after a stop until the next start clears them.
 */
#include "engine/diagnostics/motion_census.h"

#include <algorithm>
#include <cmath>

namespace sg {

void MotionCensus::start() {
  figures_ = {};
  running_ = true;
  ++generation_;
}

void MotionCensus::noteParticles(int alive) {
  if (running_) figures_.particles = std::max(figures_.particles, alive);
}

void MotionCensus::noteSwing(float fraction) {
  if (running_) figures_.swing = std::max(figures_.swing, std::abs(fraction));
}

void MotionCensus::noteTurn(float degrees) {
  if (running_) figures_.turn = std::max(figures_.turn, std::abs(degrees));
}

void MotionCensus::noteHop(float height) {
  if (running_) figures_.hop = std::max(figures_.hop, std::abs(height));
}

void MotionCensus::noteLean(float degrees) {
  if (running_) figures_.lean = std::max(figures_.lean, std::abs(degrees));
}

// A rate equal to the record returns early, so the first object to reach it stays named.
void MotionCensus::noteFlashes(float perSecond, const std::string& object) {
  if (!running_ || perSecond <= figures_.flashesPerSecond) return;
  figures_.flashesPerSecond = perSecond;
  figures_.fastestFlash = object;
}

}  // namespace sg
