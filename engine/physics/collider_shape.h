// collider_shape.h — the outline of a collider in one 2D frame (the world, or its body's):
// convex pieces and circles. Colliders produce it from their fields and transform; hit-tests
// and the Box2D fixtures are both made from it, so what is touched is what is pressed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/bounds2d.h"

namespace sg {

struct ShapeCircle {
  Vec2 center;
  float radius = 0;
};

struct ColliderShape {
  std::vector<std::vector<Vec2>> polygons;  // each convex, either winding
  std::vector<ShapeCircle> circles;

  bool empty() const { return polygons.empty() && circles.empty(); }
  bool contains(Vec2 p) const;
  // Nothing for an empty shape.
  std::optional<Bounds2D> bounds() const;
};

namespace shape {

// Twice the signed area (positive when counter-clockwise).
float signedArea2(const std::vector<Vec2>& points);
bool isConvex(const std::vector<Vec2>& points);
// Empty when the outline can be used; otherwise what is wrong with it, for a message.
std::string checkSimplePolygon(const std::vector<Vec2>& points);
// Triangles covering a simple polygon (ear clipping); collinear vertices give no triangle.
std::vector<std::vector<Vec2>> triangulate(const std::vector<Vec2>& points);
// How much a map stretches lengths at most (a circle's radius grows by this).
float maxStretch(const Affine2D& m);
// How far from the world's origin a shape may reach in Box2D (a scene's own numbers stay
// within 1e6; scales and parents can multiply them).
inline constexpr float kMaxShapeCoordinate = 1e8f;
// A convex piece Box2D can take as one polygon: 3 to 8 corners, within kMaxShapeCoordinate,
// far enough apart, with area.
bool fitsBox2DPolygon(const std::vector<Vec2>& points);
// A circle Box2D can take: a radius above nothing, all of it within kMaxShapeCoordinate.
bool fitsBox2DCircle(const ShapeCircle& circle);

}  // namespace shape

}  // namespace sg
