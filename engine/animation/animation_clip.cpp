/*
 * Turns clip JSON into checked AnimationClip values and samples their tracks. The list reader
 * calls AnimationClip::fromJson for each entry, which passes its tracks to readTrack and its
 * events to readEvent. The `what` prefix grows on the way down, so an error message leads from the
 * clip to the faulty part. Sampling does no checks of its own beyond an empty key list: it relies
 * on the key order that reading enforces.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace sg {

namespace {

using nlohmann::json;

struct PropertyName {
  AnimatedProperty property;
  const char* name;
  int width;
};
// One table serves the parse by name, the list in the error message and both lookups below. A new
// AnimatedProperty needs a row here and a case in readValue; without the row its name is "?" and
// its width 0.
constexpr PropertyName kProperties[] = {
    {AnimatedProperty::LocalPosition, "localPosition", 3}, {AnimatedProperty::Rotation, "rotation", 3},
    {AnimatedProperty::Scale, "scale", 3},                 {AnimatedProperty::Color, "color", 4},
    {AnimatedProperty::Alpha, "alpha", 1},                 {AnimatedProperty::AnchoredPosition, "anchoredPosition", 2},
};

std::string fmt(double v) { return formatNumber(v); }

// Refuses a misspelt key instead of ignoring it: a clip with "lenght" would otherwise load with
// the default length. Callers make sure that `j` is an object first.
void onlyKeys(const json& j, std::initializer_list<const char*> allowed, const std::string& what) {
  for (auto& item : j.items()) {
    const std::string& key = item.key();  // a plain name: clang 14 cannot capture bindings
    if (std::find_if(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }) != allowed.end()) continue;
    std::string list;
    for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
    throw FieldError(what + "unknown key `" + key + "` (expected " + list + ")");
  }
}

float seconds(const json& j, const std::string& what) {
  if (!j.is_number()) throw FieldError(what + "expected a time in seconds, got " + shortJson(j));
  const double t = j.get<double>();
  if (!std::isfinite(t) || t < 0) throw FieldError(what + "times must be zero or more seconds, got " + shortJson(j));
  return finiteFloat(t);
}

// Slots a property does not use are filled with 0, so sample can blend all four numbers without
// knowing the property. Errors thrown here carry no position; readTrack puts the keyframe in
// front.
std::array<float, 4> readValue(AnimatedProperty p, const json& v) {
  std::array<float, 4> out{};
  switch (p) {
    case AnimatedProperty::Rotation:
      // A bare 90 becomes {0, 0, 90, 0}. Anything else falls through to the list form, where [x,
      // y] gets z 0.
      if (v.is_number()) return {0, 0, finiteFloat(v.get<double>()), 0};
      [[fallthrough]];
    case AnimatedProperty::LocalPosition:
    case AnimatedProperty::Scale: {
      auto n = jsonNumberList(v, 2, 3, p == AnimatedProperty::Rotation ? "a z angle, [x, y] or [x, y, z]" : "[x, y] or [x, y, z]");
      // A 2D scale leaves depth at 1, so the object does not vanish.
      const float z = n.size() > 2 ? n[2] : (p == AnimatedProperty::Scale ? 1.0f : 0.0f);
      // For [1.2, 1.2] a scale gives {1.2, 1.2, 1, 0} and a position {1.2, 1.2, 0, 0}.
      return {n[0], n[1], z, 0};
    }
    case AnimatedProperty::Color: {
      Color c = parseColor(v);
      return {c.r, c.g, c.b, c.a};
    }
    case AnimatedProperty::Alpha:
      if (!v.is_number()) throw FieldError("expected an alpha number, got " + shortJson(v));
      return {finiteFloat(v.get<double>()), 0, 0, 0};
    case AnimatedProperty::AnchoredPosition: {
      auto n = jsonNumberList(v, 2, 2, "[x, y]");
      return {n[0], n[1], 0, 0};
    }
  }
  // Reached only by a value outside the enumerators, since each case above returns or throws.
  return out;
}

// The property is settled before the keys are read, because it decides what shape their values
// must have.
AnimationTrack readTrack(const json& j, const std::string& what) {
  if (!j.is_object()) throw FieldError(what + "expected an object with `property` and `keys`, got " + shortJson(j));
  onlyKeys(j, {"property", "path", "ease", "keys"}, what);
  AnimationTrack track;

  if (!j.contains("property") || !j["property"].is_string()) throw FieldError(what + "needs a `property` name");
  const std::string name = j["property"].get<std::string>();
  auto found = std::find_if(std::begin(kProperties), std::end(kProperties), [&](auto& p) { return name == p.name; });
  if (found == std::end(kProperties)) {
    std::string list;
    for (auto& p : kProperties) list += std::string(list.empty() ? "" : ", ") + p.name;
    throw FieldError(what + "`property` must be one of " + list + ", got `" + name + "`");
  }
  track.property = found->property;

  if (j.contains("path")) {
    if (!j["path"].is_string()) throw FieldError(what + "`path` must be a string of child names, got " + shortJson(j["path"]));
    track.path = j["path"].get<std::string>();
    // A path of "." and a missing path mean the same: the animated object itself.
    if (track.path == ".") track.path.clear();
    if (track.path.starts_with("/")) throw FieldError(what + "`path` is relative to the animated object: drop the leading /");
  }
  if (j.contains("ease")) {
    // An `ease` that is not a string becomes nullopt too, so a wrong type and an unknown name
    // share one error.
    auto e = j["ease"].is_string() ? easeFromName(j["ease"].get<std::string>()) : std::nullopt;
    if (!e) throw FieldError(what + "unknown easing " + shortJson(j["ease"]) + " (use names such as \"Linear\", \"InOutSine\")");
    track.ease = *e;
  }

  // An empty list is refused here, which lets AnimationClip::fromJson take the last key without a
  // check.
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
    throw FieldError(what + "needs `keys`: a list of at least one { \"time\": s, \"value\": v }");
  const json& keys = j["keys"];
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string at = what + "keyframe " + std::to_string(i) + ": ";
    const json& k = keys[i];
    if (!k.is_object() || !k.contains("time") || !k.contains("value"))
      throw FieldError(at + "expected { \"time\": s, \"value\": v }, got " + shortJson(k));
    onlyKeys(k, {"time", "value"}, at);
    Keyframe key;
    key.time = seconds(k["time"], at);
    try {
      key.value = readValue(track.property, k["value"]);
    } catch (const FieldError& e) {
      throw FieldError(at + e.what());
    }
    // Equal times are refused as well, so the division by b.time - a.time in sample never meets
    // zero. The comparison is made on floats: two times that differ in the JSON but round to the
    // same float count as equal.
    if (!track.keys.empty() && key.time <= track.keys.back().time)
      throw FieldError(what + "keyframe times must increase (keyframe " + std::to_string(i) + " at " + fmt(key.time) +
                       " s comes after " + fmt(track.keys.back().time) + " s)");
    track.keys.push_back(key);
  }
  return track;
}

// With a `component`, the class and its operation are looked up now, so the class must be
// registered before clips are read. Without one, the operation only has to be a non-empty string.
AnimationEvent readEvent(const json& j, const std::string& what) {
  if (!j.is_object()) throw FieldError(what + "expected an object with `time` and `operation`, got " + shortJson(j));
  onlyKeys(j, {"time", "operation", "arg", "component"}, what);
  AnimationEvent e;
  if (!j.contains("time")) throw FieldError(what + "needs a `time`");
  e.time = seconds(j["time"], what);
  if (!j.contains("operation") || !j["operation"].is_string() || j["operation"].get<std::string>().empty())
    throw FieldError(what + "needs the `operation` to call, by name");
  e.operation = j["operation"].get<std::string>();
  if (j.contains("arg")) {
    const json& a = j["arg"];
    // Integers are tested first because is_number() is true for them too: 2 stays an int, 2.5
    // becomes a float. A null leaves `arg` as if it were not given.
    if (a.is_number_integer()) e.arg = a.get<int>();
    else if (a.is_number()) e.arg = finiteFloat(a.get<double>());
    else if (a.is_string()) e.arg = a.get<std::string>();
    else if (!a.is_null()) throw FieldError(what + "`arg` must be a number or a string, got " + shortJson(a));
  }
  if (j.contains("component")) {
    if (!j["component"].is_string()) throw FieldError(what + "`component` must be a class name");
    e.component = j["component"].get<std::string>();
    const TypeInfo* type = TypeRegistry::instance().find(e.component);
    if (!type) throw FieldError(what + "no component class `" + e.component + "`");
    if (!type->findOp(e.operation))
      throw FieldError(what + "`" + e.component + "` has no operation `" + e.operation + "`");
  }
  return e;
}

}  // namespace

const char* propertyName(AnimatedProperty p) {
  for (auto& n : kProperties)
    if (n.property == p) return n.name;
  return "?";
}

int propertyWidth(AnimatedProperty p) {
  for (auto& n : kProperties)
    if (n.property == p) return n.width;
  return 0;
}

// Finds the first key later than `time` and blends from the key before it. With keys 1 at 0 s and
// 1.2 at 0.5 s, linear, a time of 0.25 gives u = 0.5 and the value 1.1. A time exactly on a key
// starts the segment after it, and on the last key gives that key's value. A track with one key is
// constant.
std::array<float, 4> AnimationTrack::sample(float time) const {
  if (keys.empty()) return {};
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  // The `sg::` is needed: inside this method a plain `ease` names the member, not the function.
  const float u = sg::ease(this->ease, (time - a.time) / (b.time - a.time));
  std::array<float, 4> out;
  // `u` is not clamped here, so an easing that leaves 0 to 1 carries the value past its keys.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
  return out;
}

// The name is read before anything else, because the later messages start with it.
AnimationClip AnimationClip::fromJson(const json& j) {
  if (!j.is_object()) throw FieldError("expected a clip object with `name` and `tracks`, got " + shortJson(j));
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
    throw FieldError("a clip needs a `name`");
  AnimationClip clip;
  clip.name = j["name"].get<std::string>();
  const std::string what = "clip `" + clip.name + "`: ";
  onlyKeys(j, {"name", "length", "loop", "tracks", "events"}, what);

  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) throw FieldError(what + "`loop` must be true or false");
    clip.loop = j["loop"].get<bool>();
  }
  float last = 0;
  if (j.contains("tracks")) {
    if (!j["tracks"].is_array()) throw FieldError(what + "`tracks` must be a list");
    for (std::size_t i = 0; i < j["tracks"].size(); ++i) {
      clip.tracks.push_back(readTrack(j["tracks"][i], what + "track " + std::to_string(i) + ": "));
      // Key times increase, so the last key is the track's latest.
      last = std::max(last, clip.tracks.back().keys.back().time);
    }
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) throw FieldError(what + "`events` must be a list");
    for (std::size_t i = 0; i < j["events"].size(); ++i) {
      clip.events.push_back(readEvent(j["events"][i], what + "event " + std::to_string(i) + ": "));
      last = std::max(last, clip.events.back().time);
    }
    // Stable, so events at the same time keep their order in the JSON.
    std::stable_sort(clip.events.begin(), clip.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
  }
  clip.length = last;
  if (j.contains("length")) {
    clip.length = seconds(j["length"], what + "`length`: ");
    // With the last key at 0.5 s, a `length` of 1 holds the final pose for another half second, no
    // `length` gives 0.5, and 0.4 is refused. Both sides were narrowed to float in the same way,
    // so a length equal to the last time passes.
    if (clip.length < last)
      throw FieldError(what + "`length` " + fmt(clip.length) + " s is shorter than its last key or event at " + fmt(last) + " s");
  }
  if (clip.tracks.empty() && clip.events.empty()) throw FieldError(what + "has no tracks and no events");
  // A clip whose only key is at 0 s has length 0. That works as a single pose, but gives a loop no
  // span to repeat.
  if (clip.loop && clip.length <= 0) throw FieldError(what + "a looping clip needs a `length` above zero");
  return clip;
}

// Names only, such as [pulse; spin]; an empty list gives [].
std::string FieldTraits<std::vector<AnimationClip>>::toText(const std::vector<AnimationClip>& v) {
  std::string out = "[";
  for (std::size_t i = 0; i < v.size(); ++i) out += (i ? "; " : "") + v[i].name;
  return out + "]";
}

// Builds the list in a local and moves it into `v` at the end, so a bad entry leaves the old clips
// in place.
void FieldTraits<std::vector<AnimationClip>>::fromJson(std::vector<AnimationClip>& v, const json& j, ValueContext&) {
  if (!j.is_array()) throw FieldError("expected a list of clips, got " + shortJson(j));
  std::vector<AnimationClip> clips;
  std::set<std::string> names;
  for (std::size_t i = 0; i < j.size(); ++i) {
    try {
      clips.push_back(AnimationClip::fromJson(j[i]));
    } catch (const FieldError& e) {
      throw FieldError("entry " + std::to_string(i) + ": " + e.what());
    }
    // insert reports false for a name already in the set, so the entry named in the message is the
    // later of the two.
    if (!names.insert(clips.back().name).second)
      throw FieldError("entry " + std::to_string(i) + ": clip `" + clips.back().name + "` is defined twice");
  }
  v = std::move(clips);
}

}  // namespace sg
