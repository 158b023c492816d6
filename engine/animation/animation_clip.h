// animation_clip.h — a keyframe clip as content defines it: tracks that move a property of
// the animated object or of a descendant (by relative path), and events that call an
// operation by name at a time. Clips are read from scene and prefab JSON as a field value;
// the JSON is the truth, checked once at load with messages naming the clip and track.
//
//   { "name": "pulse", "loop": true, "length": 1,
//     "tracks": [ { "property": "scale", "path": "Body", "ease": "InOutSine",
//                   "keys": [ { "time": 0, "value": [1, 1] }, { "time": 0.5, "value": [1.2, 1.2] } ] } ],
//     "events": [ { "time": 0.5, "operation": "Blink", "arg": 2, "component": "Blinker" } ] }
//
// Properties: localPosition, rotation (local Euler degrees; a number is the z angle), scale,
// color and alpha (of the SpriteRenderer, else the Image), anchoredPosition (RectTransform).
// Values between keys are eased per segment (linear unless the track names an easing);
// before the first key a track holds the first value, after the last the last.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/reflect/field_traits.h"
#include "engine/reflect/type_registry.h"
#include "engine/tween/easing.h"

namespace sg {

enum class AnimatedProperty { LocalPosition, Rotation, Scale, Color, Alpha, AnchoredPosition };

// The content name of a property ("localPosition") and how many numbers its values hold.
const char* propertyName(AnimatedProperty p);
int propertyWidth(AnimatedProperty p);

struct Keyframe {
  float time = 0;
  std::array<float, 4> value{};  // the first propertyWidth() numbers are used
};

struct AnimationTrack {
  std::string path;  // empty: the animated object itself
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  Ease ease = Ease::Linear;
  std::vector<Keyframe> keys;  // at least one, times strictly increasing

  std::array<float, 4> sample(float time) const;
};

struct AnimationEvent {
  float time = 0;
  std::string operation;
  OpArg arg;
  std::string component;  // empty: every component of the object that has the operation
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds; defaults to the last key or event
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // in time order

  // Reads one clip; throws FieldError starting with "clip `name`: ".
  static AnimationClip fromJson(const nlohmann::json& j);
};

template <>
struct FieldTraits<AnimationClip> {
  static std::string toText(const AnimationClip& c) { return c.name; }
  static void fromText(AnimationClip&, std::string_view) {
    throw FieldError("an animation clip cannot be set from a scenario");
  }
  static void fromJson(AnimationClip& c, const nlohmann::json& j, ValueContext&) { c = AnimationClip::fromJson(j); }
  static void copy(AnimationClip& d, const AnimationClip& s, const CopyMap&) { d = s; }
};

// A clip list also checks that every clip has its own name.
template <>
struct FieldTraits<std::vector<AnimationClip>> {
  static std::string toText(const std::vector<AnimationClip>& v);
  static void fromText(std::vector<AnimationClip>&, std::string_view) {
    throw FieldError("a clip list cannot be set from a scenario");
  }
  static void fromJson(std::vector<AnimationClip>& v, const nlohmann::json& j, ValueContext& ctx);
  static void copy(std::vector<AnimationClip>& d, const std::vector<AnimationClip>& s, const CopyMap&) { d = s; }
};

}  // namespace sg
