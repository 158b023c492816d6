// field_traits.h — how each field type is read from scene JSON and scenario text, written as
// text, copied by instantiate (references into the copy follow it) and followed by references.
// Specialise FieldTraits<T> beside a new field type to make it usable in scenes.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdio>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/reflect/asset_ref.h"
#include "engine/reflect/value_context.h"

namespace sg {

// Where the objects and components of an instantiated copy came from.
struct CopyMap {
  // Keys are the originals and values their copies. Both maps must be filled before fields are
  // copied, because a reference whose target is not found here keeps pointing at the original.
  std::unordered_map<const GameObject*, GameObject*> objects;
  std::unordered_map<const Component*, Component*> components;
};

// Every decimal a scene gives (positions, sizes, shape points, speeds, times) lies within
// this many units: far beyond any scene, far inside what float maths and Box2D take.
inline constexpr double kWorldBound = 1e6;
// The least a size that divides may be (orthographic size, reference resolution, spans).
inline constexpr double kSmallestDivisor = 1e-6;

std::string formatNumber(double v);
// `d` as a float; FieldError when it would not be finite as one (3.4028236e38 is finite only
// as a double).
float finiteFloat(double d);
// FieldError naming the allowed range when `v` lies outside [min, max].
void checkNumberInRange(double v, double min, double max);
double parseNumber(std::string_view text);  // throws FieldError
// Exactly `count` finite numbers, or a FieldError in which `what` names the expected form, such as
// "x,y".
std::vector<float> parseNumberList(std::string_view text, std::size_t count, const char* what);
// Accepts `min` to `max` entries, both included, so a caller that allows a range must check the
// size before it reads the optional last ones.
std::vector<float> jsonNumberList(const nlohmann::json& v, std::size_t min, std::size_t max, const char* what);
// Hex strings give channels from 0 to 1; numbers in a list are taken as written, without clamping
// to that range.
Color parseColor(const nlohmann::json& v);
// A value for an error message: its JSON when short, else its kind and size (never a whole
// deep value: messages stay one line and dumping is recursive).
std::string shortJson(const nlohmann::json& v);

// Declared without a body, so a field type that has no specialisation fails to compile as soon as
// its traits are used.
template <class T, class = void>
struct FieldTraits;

// bool counts as arithmetic in C++ but is left out here, as its own specialisation reads true and
// false instead of numbers.
template <class T>
concept NumberField = (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>;

// An enum's names, so that scenes may write them and values outside them are refused:
//   template <> struct EnumNames<Ease> {
//     static std::vector<std::pair<std::string, Ease>> values() { return {{"Linear", Ease::Linear}, ...}; }
//   };
template <class E>
struct EnumNames;
// Holds only for an enum whose EnumNames has been specialised with values(). Other enums that use
// the number traits below are read by number alone and checked only against their underlying type.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::values(); };

// "SimpleCars (0), SportCars (1)": what a named enum accepts, for messages.
template <NamedEnum E>
std::string describeEnum() {
  std::string out;
  for (auto& [name, value] : EnumNames<E>::values())
    out += (out.empty() ? "" : ", ") + name + " (" + std::to_string(static_cast<long long>(value)) + ")";
  return out;
}

// Serves integers, floating-point types and enums alike. An enum with a full specialisation of its
// own, as RigidbodyType2D has, uses that one instead.
template <NumberField T>
struct FieldTraits<T> {
  static constexpr const char* kLabel = std::is_floating_point_v<T> ? "number" : "integer";
  // A named enum is written as its number, which fromText also accepts.
  static std::string toText(const T& v) { return formatNumber(static_cast<double>(v)); }
  // Numbers from text and from JSON both arrive here as doubles. For integers and enums the
  // whole-number and range checks must precede the cast, since converting a double that does not
  // fit is undefined. An 8-bit unsigned field takes 255 but refuses 256 and 2.5.
  static T convert(double d) {
    if (!std::isfinite(d)) throw FieldError("expected a finite number, got " + formatNumber(d));
    if constexpr (std::is_floating_point_v<T>) {
      if constexpr (std::is_same_v<T, float>) return finiteFloat(d);
      else return static_cast<T>(d);
    } else {
      using Whole = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
      if (d != std::floor(d)) throw FieldError("expected a whole number, got " + formatNumber(d));
      // Compared in double: max()+1 is exact there, max() itself may not be.
      if (d < static_cast<double>(std::numeric_limits<Whole>::min()) ||
          d >= static_cast<double>(std::numeric_limits<Whole>::max()) + 1.0)
        throw FieldError("the number " + formatNumber(d) + " is out of range for this field (" +
                         std::to_string(std::numeric_limits<Whole>::min()) + " to " +
                         std::to_string(std::numeric_limits<Whole>::max()) + ")");
      T v = static_cast<T>(static_cast<Whole>(d));
      // A number can fit the underlying type and still match no listed value, so a named enum is
      // checked once more against its names.
      if constexpr (NamedEnum<T>) checkKnown(v, formatNumber(d));
      return v;
    }
  }
  static void fromText(T& v, std::string_view text) {
    // The name is tried first and the number second, so with SportCars as 1 both `SportCars` and
    // `1` set the same value. Text that is neither ends in the error from parseNumber.
    if constexpr (NamedEnum<T>)
      if (auto named = byName(text)) return void(v = *named);
    v = convert(parseNumber(text));
  }
  static void fromJson(T& v, const nlohmann::json& j, ValueContext&) {
    if constexpr (NamedEnum<T>) {
      // A JSON string has to be a name: "1" in quotes is refused, while a bare 1 goes on to
      // convert.
      if (j.is_string()) {
        if (auto named = byName(j.get<std::string>())) return void(v = *named);
        throw FieldError("`" + j.get<std::string>().substr(0, 80) + "` is not one of " + describeEnum<T>());
      }
    }
    if (!j.is_number()) throw FieldError(std::string("expected a ") + kLabel + ", got " + shortJson(j));
    v = convert(j.get<double>());
  }
  static void copy(T& dst, const T& src, const CopyMap&) { dst = src; }

 private:
  // The match is exact, case included.
  static std::optional<T> byName(std::string_view name) {
    if constexpr (NamedEnum<T>)
      for (auto& [n, value] : EnumNames<T>::values())
        if (n == name) return value;
    return std::nullopt;
  }
  static void checkKnown(T v, const std::string& written) {
    if constexpr (NamedEnum<T>) {
      for (auto& [n, value] : EnumNames<T>::values())
        if (value == v) return;
      throw FieldError(written + " is not one of " + describeEnum<T>());
    }
  }
};

template <>
struct FieldTraits<bool> {
  static std::string toText(bool v) { return v ? "true" : "false"; }
  static void fromText(bool& v, std::string_view text) {
    // Text may also use 1 and 0; JSON must hold a real boolean, so a bare 1 is refused there.
    if (text == "true" || text == "1") v = true;
    else if (text == "false" || text == "0") v = false;
    else throw FieldError("expected true or false, got `" + std::string(text) + "`");
  }
  static void fromJson(bool& v, const nlohmann::json& j, ValueContext&) {
    if (!j.is_boolean()) throw FieldError("expected true or false, got " + shortJson(j));
    v = j.get<bool>();
  }
  static void copy(bool& dst, bool src, const CopyMap&) { dst = src; }
};

template <>
struct FieldTraits<std::string> {
  static std::string toText(const std::string& v) { return v; }
  // The text is taken as it stands, quotes and spaces included.
  static void fromText(std::string& v, std::string_view text) { v = text; }
  static void fromJson(std::string& v, const nlohmann::json& j, ValueContext&) {
    if (!j.is_string()) throw FieldError("expected a string, got " + shortJson(j));
    v = j.get<std::string>();
  }
  static void copy(std::string& dst, const std::string& src, const CopyMap&) { dst = src; }
};

template <>
struct FieldTraits<Vec2> {
  static std::string toText(Vec2 v) { return formatNumber(v.x) + "," + formatNumber(v.y); }
  static void fromText(Vec2& v, std::string_view t) {
    auto n = parseNumberList(t, 2, "x,y");
    v = {n[0], n[1]};
  }
  static void fromJson(Vec2& v, const nlohmann::json& j, ValueContext&) {
    auto n = jsonNumberList(j, 2, 2, "[x, y]");
    v = {n[0], n[1]};
  }
  static void copy(Vec2& d, Vec2 s, const CopyMap&) { d = s; }
};

template <>
struct FieldTraits<Vec3> {
  static std::string toText(Vec3 v) { return formatNumber(v.x) + "," + formatNumber(v.y) + "," + formatNumber(v.z); }
  static void fromText(Vec3& v, std::string_view t) {
    auto n = parseNumberList(t, 3, "x,y,z");
    v = {n[0], n[1], n[2]};
  }
  static void fromJson(Vec3& v, const nlohmann::json& j, ValueContext&) {
    auto n = jsonNumberList(j, 2, 3, "[x, y] or [x, y, z]");
    // JSON may leave z out, which sets it to 0 rather than keeping the old value; scenario text
    // must give all three numbers.
    v = {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
  }
  static void copy(Vec3& d, Vec3 s, const CopyMap&) { d = s; }
};

template <>
struct FieldTraits<Color> {
  static std::string toText(Color c) {
    return formatNumber(c.r) + "," + formatNumber(c.g) + "," + formatNumber(c.b) + "," + formatNumber(c.a);
  }
  static void fromText(Color& v, std::string_view t) {
    // Text needs all four channels, while JSON may leave out alpha or use a hex string.
    auto n = parseNumberList(t, 4, "r,g,b,a");
    v = {n[0], n[1], n[2], n[3]};
  }
  static void fromJson(Color& v, const nlohmann::json& j, ValueContext&) { v = parseColor(j); }
  static void copy(Color& d, Color s, const CopyMap&) { d = s; }
};

template <>
struct FieldTraits<Ref<GameObject>> {
  static std::string toText(const Ref<GameObject>& r) { return r ? r->path() : "null"; }
  // Setting from text is refused for references: fromText gets no ValueContext, which is what
  // fromJson uses to turn a path into an object.
  static void fromText(Ref<GameObject>&, std::string_view) {
    throw FieldError("an object reference cannot be set from a scenario");
  }
  static void fromJson(Ref<GameObject>& v, const nlohmann::json& j, ValueContext& ctx) {
    if (j.is_null()) return v.reset();
    if (!j.is_string()) throw FieldError("expected an object path, got " + shortJson(j));
    // The callback holds a reference to `v`, not a copy, so the field must stay at the same
    // address until the callback has run.
    ctx.resolveObject(j.get<std::string>(), [&v](GameObject& o) { v.reset(&o); });
  }
  static void copy(Ref<GameObject>& d, const Ref<GameObject>& s, const CopyMap& m) {
    // A target inside the copied tree is swapped for its copy; one outside stays shared. If a car
    // and its wheel are copied together, the new car refers to the new wheel, but both cars still
    // refer to the same road.
    auto it = m.objects.find(s.get());
    d.reset(it != m.objects.end() ? it->second : s.get());
  }
  static GameObject* object(const Ref<GameObject>& r) { return r.get(); }
  // Gives null because this reference names a whole object, not one of its components.
  static Component* component(const Ref<GameObject>&) { return nullptr; }
};

template <class C>
  requires std::derived_from<C, Component>
struct FieldTraits<Ref<C>> {
  static std::string toText(const Ref<C>& r) { return r ? r->gameObject().path() : "null"; }
  static void fromText(Ref<C>&, std::string_view) {
    throw FieldError("a component reference cannot be set from a scenario");
  }
  static void fromJson(Ref<C>& v, const nlohmann::json& j, ValueContext& ctx) {
    if (j.is_null()) return v.reset();
    if (!j.is_string()) throw FieldError("expected an object path, got " + shortJson(j));
    // The path names the object that owns the component, so the lookup needs a second step, and an
    // object without a C is an error rather than a null reference.
    ctx.resolveObject(j.get<std::string>(), [&v](GameObject& o) {
      C* c = o.getComponent<C>();
      if (!c) throw FieldError("object " + o.path() + " has no component of the type this field needs");
      v.reset(c);
    });
  }
  static void copy(Ref<C>& d, const Ref<C>& s, const CopyMap& m) {
    auto it = m.components.find(s.get());
    // The downcast relies on the map pairing a component with a copy of the same class.
    d.reset(it != m.components.end() ? static_cast<C*>(it->second) : s.get());
  }
  // Gives the owner of the component, so code that follows references can treat both kinds alike.
  static GameObject* object(const Ref<C>& r) { return r ? &r->gameObject() : nullptr; }
  static Component* component(const Ref<C>& r) { return r.get(); }
};

template <class T>
struct FieldTraits<AssetRef<T>> {
  static std::string toText(const AssetRef<T>& a) { return a.empty() ? "null" : a.name(); }
  // Only the name is stored; the asset is fetched when get() is first called.
  static void fromText(AssetRef<T>& a, std::string_view t) { a = AssetRef<T>(std::string(t)); }
  static void fromJson(AssetRef<T>& a, const nlohmann::json& j, ValueContext& ctx) {
    if (j.is_null()) return void(a = AssetRef<T>());
    if (!j.is_string()) throw FieldError(std::string("expected a ") + T::kAssetKind + " name, got " + shortJson(j));
    // The check runs before the assignment, so if it throws, the field keeps its old reference.
    ctx.checkAsset(T::kAssetKind, j.get<std::string>());
    a = AssetRef<T>(j.get<std::string>());
  }
  // Copies the name and any asset already loaded, so both references then share one asset.
  static void copy(AssetRef<T>& d, const AssetRef<T>& s, const CopyMap&) { d = s; }
};

// Tells reference fields from plain ones by whether their traits offer object(). A vector of
// references does not qualify itself; its element type does.
template <class T>
concept ReferenceTraits = requires(const T& v) { FieldTraits<T>::object(v); };

template <class T>
struct FieldTraits<std::vector<T>> {
  static std::string toText(const std::vector<T>& v) {
    std::string out = "[";
    // Entries are parted by semicolons because an entry may contain commas: two Vec2 print as
    // [1,2; 3,4].
    for (std::size_t i = 0; i < v.size(); ++i) out += (i ? "; " : "") + FieldTraits<T>::toText(v[i]);
    return out + "]";
  }
  static void fromText(std::vector<T>&, std::string_view) { throw FieldError("a list cannot be set from a scenario"); }
  static void fromJson(std::vector<T>& v, const nlohmann::json& j, ValueContext& ctx) {
    if (!j.is_array()) throw FieldError("expected a list, got " + shortJson(j));
    // Clearing first makes the elements start from their defaults. Without it an entry whose
    // reader skips absent keys, as the one for JointMotor2D does, would keep values from the old
    // list.
    v.clear();
    v.resize(j.size());  // sized first: deferred references keep pointing at their element
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        FieldTraits<T>::fromJson(v[i], j[i], ctx);
      } catch (const FieldError& e) {
        // Nested lists add one prefix per level, so an error may read "entry 2: entry 0: expected
        // a number, ...".
        throw FieldError("entry " + std::to_string(i) + ": " + e.what());
      }
    }
  }
  static void copy(std::vector<T>& d, const std::vector<T>& s, const CopyMap& m) {
    // Elements are copied one by one through their own traits, not by assigning the vector, so
    // that references in the list are redirected to the copies.
    d.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) FieldTraits<T>::copy(d[i], s[i], m);
  }
};

}  // namespace sg
