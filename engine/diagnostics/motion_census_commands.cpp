// motion_census_commands.cpp — scenario lines of the motion census (motion_census.h):
//   motion-census start        counts afresh from now
//   motion-census print        one line: particles, swing, turn, hop, flashes a second, lean
//   motion-census keep         keeps the figures so far as the ones to be calmer than
//   motion-census expect-calm  no swing, turn or hop, at most kCalmParticleShare of the kept
//                              particles, nothing flashing three times a second or more, and
//                              play's own lean kept (at least kPlayLeanKept of the kept one)
#include <iomanip>
#include <iostream>
#include <sstream>

#include "engine/diagnostics/motion_census.h"
#include "engine/scenario/scenario_commands.h"

namespace sg {

namespace {

// Calm mode plays 35% of each burst; a little room for rounding up small bursts.
constexpr float kCalmParticleShare = 0.5f;
constexpr float kMostFlashesPerSecond = 3;
// Calm mode leaves play alone: a car still leans with the ground, a plane with its climb. The
// same play twice leans about the same; half is room for what particles change on the way.
constexpr float kPlayLeanKept = 0.5f;

MotionCensusFigures& kept() {
  static MotionCensusFigures figures;
  return figures;
}

std::string describe(const MotionCensusFigures& f) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(2) << "particles " << f.particles << ", swing " << f.swing << ", turn "
    << f.turn << ", hop " << f.hop << ", flashes a second " << f.flashesPerSecond;
  if (!f.fastestFlash.empty()) s << " (" << f.fastestFlash << ")";
  s << ", lean " << f.lean << " (play)";
  return s.str();
}

void expectCalm() {
  const MotionCensusFigures& f = MotionCensus::figures();
  std::string why;
  if (f.swing > 0 || f.turn > 0 || f.hop > 0) why = "something bounced, spun or hopped";
  else if (f.particles > kept().particles * kCalmParticleShare)
    why = "more than half the particles of the kept census (" + std::to_string(kept().particles) + ")";
  else if (f.flashesPerSecond >= kMostFlashesPerSecond) why = "something flashed three times a second or more";
  else if (f.lean < kept().lean * kPlayLeanKept)
    why = "play's own turning was taken away (the kept census leaned " + std::to_string(kept().lean) + " degrees)";
  if (!why.empty()) throw ScenarioFailure("not calm: " + why + ": " + describe(f));
}

[[maybe_unused]] const bool gCensusCommands = ScenarioCommands::add(
    {"motion-census", ScenarioCommand::Phase::Check, 1, 1, "motion-census start|print|keep|expect-calm",
     [](const std::vector<std::string>& a) -> std::optional<std::string> {
       if (a[0] == "start" || a[0] == "print" || a[0] == "keep" || a[0] == "expect-calm") return std::nullopt;
       return "`" + a[0] + "` is not start, print, keep or expect-calm";
     },
     [](ScenarioContext&, const std::vector<std::string>& a) {
       if (a[0] == "start") MotionCensus::start();
       else if (a[0] == "print") std::cout << "motion census: " << describe(MotionCensus::figures()) << std::endl;
       else if (a[0] == "keep") kept() = MotionCensus::figures();
       else expectCalm();
     }});

}  // namespace

}  // namespace sg
