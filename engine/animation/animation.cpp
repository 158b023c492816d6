/*
 * Plays keyframe clips on one object: each frame it moves a playhead, writes the tracks' values
 * and calls the operations of the events it passed. play() picks a clip and resets the playhead;
 * advance() moves it and sets any pose before running events, so an operation finds this frame's
 * pose in place. An operation may itself play, stop or change clips in the middle of an advance;
 * playSerial_, raised by play() and stop(), is how the running code notices and lets go.
 */
#include "engine/animation/animation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/calm_motion.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/diagnostics/motion_census.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace sg {

namespace {
// A very short looping clip cannot make one frame run events forever.
constexpr int kMaxLoopsPerFrame = 10000;
}  // namespace

// Returns a reference into `clips`, not a copy: play() subtracts clips.data() from its address to
// get the index.
const AnimationClip& Animation::clipNamed(std::string_view name) const {
  if (name.empty()) {
    if (clips.empty()) throw std::runtime_error("Animation on " + gameObject().path() + " has no clips to play");
    if (defaultClip.empty()) return clips.front();
    name = defaultClip;
  }
  for (const AnimationClip& c : clips)
    if (c.name == name) return c;
  std::string list;
  for (const AnimationClip& c : clips) list += (list.empty() ? "" : ", ") + c.name;
  throw std::runtime_error("Animation on " + gameObject().path() + " has no clip `" + std::string(name) + "` (its clips: " +
                           (list.empty() ? "none" : list) + ")");
}

void Animation::play() { play(std::string()); }

void Animation::play(const std::string& name) {
  // An unknown name throws here, before any state changes, so whatever was playing goes on.
  const AnimationClip& c = clipNamed(name);
  clip_ = static_cast<std::size_t>(&c - clips.data());
  hasClip_ = true;
  playing_ = true;
  fresh_ = true;
  time_ = 0;
  owed_ = 0;
  startFrame_ = Time::current().frameCount;
  // Raised even when the same clip is played again, which comparing clip_ would miss.
  ++playSerial_;
}

void Animation::stop() {
  // clip_ and hasClip_ stay set, so rewind() can still pose the stopped clip and start() will not
  // play it automatically.
  playing_ = false;
  fresh_ = false;
  time_ = 0;
  owed_ = 0;
  ++playSerial_;
}

void Animation::rewind() {
  const AnimationClip* clip = currentClip();
  if (!clip) return;
  time_ = 0;
  owed_ = 0;
  // A playing clip runs its events at 0 again on the next advance. playSerial_ is left alone,
  // since the same playback goes on.
  fresh_ = playing_;
  applyPose(*clip, 0);
}

bool Animation::isPlaying(std::string_view clip) const {
  const AnimationClip* c = currentClip();
  return playing_ && c && c->name == clip;
}

// The index is checked on each call because `clips` is public and may have shrunk since play().
const AnimationClip* Animation::currentClip() const { return hasClip_ && clip_ < clips.size() ? &clips[clip_] : nullptr; }

void Animation::start() {
  if (playAutomatically && !hasClip_ && !clips.empty()) play();
}

void Animation::reportOnce(const std::string& message) {
  if (reported_.insert(message).second) log::error("Animation on " + gameObject().path() + ": " + message);
}

double Animation::time() const {
  const AnimationClip* clip = currentClip();
  // Owed time counts as already played: with time_ 0.4, owed_ 2.3 and length 1 the answer is
  // fmod(2.7, 1) = 0.7.
  if (owed_ <= 0 || !clip || !(clip->length > 0)) return time_;
  return std::fmod(time_ + owed_, static_cast<double>(clip->length));
}

bool Animation::loopsQuietly() const {
  const AnimationClip* clip = currentClip();
  // A clip with events does not qualify, because putting its time off would make them run late.
  return playing_ && clip && clip->loop && clip->events.empty();
}

bool Animation::inTheWorld() {
  if (place_ == Place::Unknown) {
    GameObject& o = gameObject();
    place_ = o.getComponent<SpriteRenderer>() && !o.getComponent<RectTransform>() ? Place::World : Place::Screen;
  }
  return place_ == Place::World;
}

void Animation::advance(double dt, long frame, bool pose) {
  const AnimationClip* current = currentClip();
  if (!playing_ || !current) return;
  const AnimationClip& clip = *current;
  if (frame == startFrame_) dt = 0;
  // The negated test also turns a NaN step into 0, which `dt < 0` would let through.
  if (!(dt >= 0)) dt = 0;
  dt += owed_;
  owed_ = 0;
  const unsigned serial = playSerial_;
  const double from = time_;
  const bool fromIncluded = fresh_;
  // Copied because an event may change `clips` and leave `clip` dangling; nothing below reads
  // `clip` once runEvents() has been called.
  const double length = clip.length;
  fresh_ = false;

  if (!clip.loop) {
    const double to = std::min(from + dt, static_cast<double>(length));
    const bool ended = to >= length;
    // Written before the events run, so that a play() or stop() from one of them is not
    // overwritten by this frame's position.
    time_ = to;
    applyPose(clip, to);
    if (!runEvents(from, to, fromIncluded)) return;
    if (ended && serial == playSerial_) playing_ = false;
    return;
  }

  // Where the playhead lands: a loop that ends exactly on its length shows the last pose,
  // and the next loop's events at 0 run in this frame.
  const double to = from + dt;
  double landing = to < length ? to : std::fmod(to, static_cast<double>(length));
  const bool wrappedExactly = to >= length && landing == 0;
  time_ = landing;
  if (pose) applyPose(clip, wrappedExactly ? length : landing);

  // Events are run one loop at a time. With length 1, from 0.8 and dt 0.5 the passes are (0.8, 1]
  // and [0, 0.3]. From 0.5 with dt 0.5 they are (0.5, 1] and [0, 0]; the next frame then starts
  // after 0, so events at 0 do not run twice.
  double pos = from, remaining = dt;
  bool included = fromIncluded;
  // The playhead was already placed by fmod, so reaching the limit drops events but does not
  // misplace the pose.
  for (int loops = 0; loops < kMaxLoopsPerFrame; ++loops) {
    const double end = std::min(pos + remaining, static_cast<double>(length));
    if (!runEvents(pos, end, included)) return;
    remaining -= end - pos;
    if (end < length) break;
    pos = 0;
    included = true;
  }
}

namespace {

// A bounce, spin or bob: what calm mode holds still.
bool swings(const AnimationClip& clip, const AnimationTrack& track) {
  switch (track.property) {
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Scale: return true;
    case AnimatedProperty::LocalPosition:
    case AnimatedProperty::AnchoredPosition: return clip.loop;  // a one-way move still goes where it goes
    default: return false;
  }
}

// Calm mode: a swinging track shows its first pose while it loops, its last once played through.
float calmTime(const AnimationClip& clip, const AnimationTrack& track, float t) {
  if (!CalmMotion::on() || !swings(clip, track)) return t;
  // In a one-shot clip of length 1 the track is sampled at 1 from the first frame, while the
  // clip's events keep their times.
  return clip.loop ? 0.0f : clip.length;
}

// Notes how far the furthest component is from the track's first key: a scale that starts at 1, 1
// and is now 1.1, 1.2 gives 0.2.
void noteMotion(const AnimationClip& clip, const AnimationTrack& track, const std::array<float, 4>& v) {
  if (!MotionCensus::running() || CalmMotion::on() || !swings(clip, track) || track.keys.empty()) return;
  float most = 0;
  for (int i = 0; i < propertyWidth(track.property); ++i)
    most = std::max(most, std::abs(v.at(static_cast<std::size_t>(i)) - track.keys.front().value.at(static_cast<std::size_t>(i))));
  if (track.property == AnimatedProperty::Scale) MotionCensus::noteSwing(most);
  else if (track.property == AnimatedProperty::Rotation) MotionCensus::noteTurn(most);
  else MotionCensus::noteHop(most);
}

}  // namespace

// Tracks are applied in list order, so the later of two that drive the same property wins. One
// whose target is missing is reported and skipped, and the rest still apply.
void Animation::applyPose(const AnimationClip& clip, double at) {
  const float t = static_cast<float>(at);
  for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
    const AnimationTrack& track = clip.tracks[i];
    GameObject* target = &gameObject();
    if (!track.path.empty()) {
      Transform* found = transform().find(track.path);
      if (!found) {
        reportOnce("clip `" + clip.name + "`: track " + std::to_string(i) + ": path `" + track.path +
                   "` names no descendant of " + gameObject().path());
        continue;
      }
      target = &found->gameObject();
    }
    const auto v = track.sample(calmTime(clip, track, t));
    noteMotion(clip, track, v);
    Transform& tr = target->transform();
    switch (track.property) {
      case AnimatedProperty::LocalPosition: tr.setLocalPosition({v[0], v[1], v[2]}); break;
      case AnimatedProperty::Rotation: tr.setLocalEulerAngles({v[0], v[1], v[2]}); break;
      case AnimatedProperty::Scale: tr.setLocalScale({v[0], v[1], v[2]}); break;
      case AnimatedProperty::Color:
      case AnimatedProperty::Alpha: {
        Color* color = nullptr;
        if (auto* s = target->getComponent<SpriteRenderer>()) color = &s->color;
        else if (auto* img = target->getComponent<Image>()) color = &img->color;
        if (!color) {
          reportOnce("clip `" + clip.name + "`: track " + std::to_string(i) + ": " + target->path() +
                     " has no SpriteRenderer or Image to colour");
          break;
        }
        // An alpha track leaves red, green and blue alone, so it can run beside a tint set
        // elsewhere.
        if (track.property == AnimatedProperty::Color) *color = {v[0], v[1], v[2], v[3]};
        else color->a = v[0];
        break;
      }
      case AnimatedProperty::AnchoredPosition: {
        auto* rect = target->getComponent<RectTransform>();
        if (!rect) {
          reportOnce("clip `" + clip.name + "`: track " + std::to_string(i) + ": " + target->path() +
                     " has no RectTransform");
          break;
        }
        rect->anchoredPosition = {v[0], v[1]};
        break;
      }
    }
  }
}

bool Animation::runEvents(double from, double to, bool fromIncluded) {
  const unsigned serial = playSerial_;
  const std::size_t clipIndex = clip_;
  for (std::size_t i = 0; clipIndex < clips.size() && i < clips[clipIndex].events.size(); ++i) {
    // Copied and re-read by index: an operation may change this animation's clips.
    const AnimationEvent event = clips.at(clipIndex).events.at(i);
    // The open start keeps an event on a frame boundary from running twice: one at 0.5 runs for
    // (0.4, 0.5] but not for (0.5, 0.6].
    const bool after = fromIncluded ? event.time >= from : event.time > from;
    if (!after || event.time > to) continue;

    const TypeInfo* only = event.component.empty() ? nullptr : TypeRegistry::instance().find(event.component);
    // Gathered before any call, and as Refs, since an operation may add or destroy components; one
    // destroyed meanwhile gives null below and is passed over.
    std::vector<Ref<Component>> receivers;
    for (Component* c : gameObject().getComponents<Component>()) {
      const TypeInfo* type = TypeRegistry::instance().infoOf(*c);
      if (!type || !type->findOp(event.operation) || (only && !type->isA(*only))) continue;
      receivers.emplace_back(c);
    }
    if (receivers.empty()) {
      reportOnce("clip `" + clips.at(clipIndex).name + "`: event at " + formatNumber(event.time) + " s: no component " +
                 (only ? "`" + event.component + "` " : std::string()) + "on " + gameObject().path() +
                 " has operation `" + event.operation + "`");
      continue;
    }
    for (auto& ref : receivers) {
      Component* c = ref.get();
      if (!c) continue;
      World::guard(c, "animation event `" + event.operation + "`",
                   [&] { TypeRegistry::instance().callOperation(*c, event.operation, event.arg); });
      // Checked after each call, so the remaining receivers are skipped along with the later
      // events.
      if (playSerial_ != serial) return false;  // the event played or stopped a clip
    }
  }
  return true;
}

SG_REFLECT(Animation) {
  t.field("clips", &Animation::clips);
  t.field("defaultClip", &Animation::defaultClip);
  t.field("playAutomatically", &Animation::playAutomatically);
  // Writing true while a clip plays does not restart it; otherwise the default clip starts from 0.
  t.property<bool>(
      "playing", [](const Animation& a) { return a.isPlaying(); },
      [](Animation& a, bool play) {
        if (!play) a.stop();
        else if (!a.isPlaying()) a.play();
      });
  t.op("play", static_cast<void (Animation::*)(const std::string&)>(&Animation::play));
  t.op("stop", &Animation::stop);
}

}  // namespace sg
