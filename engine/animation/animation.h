// animation.h — plays keyframe clips on its object: one clip at a time, looping or once,
// and calls operations by name when the playhead passes an event. The clips are content
// (animation_clip.h); this component owns only the playhead. Switching `enabled` off pauses
// it where it is; switching it on again continues from there. The AnimationSystem advances
// every playing animation after the frame's updates, on scaled game time.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"

namespace sg {

class Animation : public Component {
 public:
  std::vector<AnimationClip> clips;
  std::string defaultClip;  // empty: the first clip
  bool playAutomatically = true;

  // From the start of the default clip / of the named clip (empty: the default). An unknown
  // name throws, naming the clips there are.
  void play();
  void play(const std::string& name);
  // The playhead stops and goes back to the start; the pose stays as it is.
  void stop();
  // The playhead goes back to the start of the current clip and the object takes that
  // clip's first pose (its rest pose), playing or not: a pulse switched off mid-beat.
  void rewind();
  bool isPlaying() const { return playing_; }
  bool isPlaying(std::string_view clip) const;
  // The clip under the playhead (the last one played), or null.
  const AnimationClip* currentClip() const;
  // Seconds into the current clip (within one loop).
  double time() const;

  // Called once a frame by the AnimationSystem while the component is active and enabled.
  // The frame a clip starts in shows its first pose; later frames move on by dt. Without
  // `pose`, a looping clip's playhead (and its events) moves on but the object keeps its pose:
  // the pose is a function of the playhead alone, so the next posed frame shows what it would
  // have shown anyway. A clip that plays once is always posed, so it ends on its last pose.
  void advance(double dt, long frame, bool pose = true);
  // Playing a looping clip that calls nothing: away from the view only its playhead moves.
  bool loopsQuietly() const;
  // Such a loop far from the view: the frame's time is kept and its playhead moves by it at
  // its next advance, which is the same place (the pose is untouched meanwhile).
  void owe(double dt, long frame) {
    if (frame != startFrame_ && dt > 0) owed_ += dt;
  }
  // A sprite in the world, so the system may leave its looping pose alone far from the view;
  // false for UI and for objects with nothing drawn (looked up once).
  bool inTheWorld();

  void start() override;

 private:
  const AnimationClip& clipNamed(std::string_view name) const;
  void applyPose(const AnimationClip& clip, double at);
  // Runs the current clip's events in (from, to], or [from, to] when `fromIncluded`. False
  // when an event changed what plays, so the caller stops.
  bool runEvents(double from, double to, bool fromIncluded);
  void reportOnce(const std::string& message);

  std::size_t clip_ = 0;
  bool hasClip_ = false;
  bool playing_ = false;
  bool fresh_ = false;  // at the very start: events at the start time still to run
  double time_ = 0;
  double owed_ = 0;  // time a quiet loop far from the view has still to move on by
  long startFrame_ = -1;
  unsigned playSerial_ = 0;
  enum class Place { Unknown, World, Screen } place_ = Place::Unknown;
  std::set<std::string> reported_;
};

}  // namespace sg
