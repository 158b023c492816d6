// math.h — the small value types the engine and game share: 2D/3D vectors and colours.
#pragma once

#include <cmath>

namespace sg {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  // Exact comparison of the floats, with no tolerance for rounding.
  friend bool operator==(Vec2, Vec2) = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vec2 passed where a Vec3 is expected lands on z = 0.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  Vec2 xy() const { return {x, y}; }
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  // Component by component, neither dot nor cross product: {2, 3, 1} * {4, 5, 6} gives {8, 15, 6}.
  // Transform combines nested scales this way.
  friend Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  friend bool operator==(Vec3, Vec3) = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Color {
  // A default colour is opaque white.
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
};

// t is not clamped, so values outside 0..1 extrapolate: lerp(10, 20, 1.5) gives 25.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)}; }
inline Color lerp(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Multiply degrees by this before std::sin or std::cos, which take radians.
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

}  // namespace sg
