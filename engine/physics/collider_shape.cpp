/*
 * Supplies the geometry behind the colliders: point and bounds queries over convex polygons and
 * circles, plus the checks and cutting an outline needs to become such polygons. The polygon tests
 * rest largely on the sign of cross(). triangulate() is meant for an outline checkSimplePolygon()
 * accepts, and the two fitsBox2D functions judge whether a finished piece is within the sizes
 * Box2D can work with.
 */
#include "engine/physics/collider_shape.h"

#include <box2d/b2_common.h>
#include <box2d/b2_settings.h>

#include <algorithm>
#include <cmath>

namespace sg {

namespace {

// Twice the signed area of o, a, b: positive when b lies left of the line from o to a, zero on it.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool insideConvex(const std::vector<Vec2>& poly, Vec2 p) {
  // Inside when p is on the same side of every edge, whichever way the corners run.
  bool anyLeft = false, anyRight = false;
  for (std::size_t i = 0, n = poly.size(); i < n; ++i) {
    // On an edge this is 0 and sets neither flag, so the border counts as inside.
    float c = cross(poly[i], poly[(i + 1) % n], p);
    if (c > 0) anyLeft = true;
    if (c < 0) anyRight = true;
    if (anyLeft && anyRight) return false;
  }
  return true;
}

// True for a mere touch too. The first test finds a real crossing, each segment's ends on opposite
// sides of the other; the second finds an end on the other's line and within its extent.
bool segmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  auto onSegment = [](Vec2 p, Vec2 q, Vec2 r) {
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) || (d3 == 0 && onSegment(a, b, c)) ||
         (d4 == 0 && onSegment(a, b, d));
}

}  // namespace

bool ColliderShape::contains(Vec2 p) const {
  for (const auto& poly : polygons)
    if (insideConvex(poly, p)) return true;
  for (const auto& c : circles) {
    Vec2 d = p - c.center;
    if (d.x * d.x + d.y * d.y <= c.radius * c.radius) return true;
  }
  return false;
}

// Empty for a shape with no parts; a circle adds two opposite corners of its box.
std::optional<Bounds2D> ColliderShape::bounds() const {
  std::optional<Bounds2D> out;
  auto add = [&](Vec2 p) {
    if (!out) out = Bounds2D{p, p};
    else out->encapsulate(p);
  };
  for (const auto& poly : polygons)
    for (Vec2 p : poly) add(p);
  for (const auto& c : circles) {
    add(c.center - Vec2{c.radius, c.radius});
    add(c.center + Vec2{c.radius, c.radius});
  }
  return out;
}

namespace shape {

// Twice the area, positive for counterclockwise corners: a unit square gives 2 or -2.
float signedArea2(const std::vector<Vec2>& points) {
  float sum = 0;
  for (std::size_t i = 0, n = points.size(); i < n; ++i) {
    Vec2 a = points[i], b = points[(i + 1) % n];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

bool isConvex(const std::vector<Vec2>& points) {
  bool anyLeft = false, anyRight = false;
  for (std::size_t i = 0, n = points.size(); i < n; ++i) {
    float c = cross(points[i], points[(i + 1) % n], points[(i + 2) % n]);
    if (c > 0) anyLeft = true;
    if (c < 0) anyRight = true;
  }
  return !(anyLeft && anyRight);
}

std::string checkSimplePolygon(const std::vector<Vec2>& points) {
  const std::size_t n = points.size();
  if (n < 3) return "needs at least 3 points, has " + std::to_string(n);
  // Must come before the crossing test, where comparisons with NaN are false and would find
  // nothing.
  for (std::size_t i = 0; i < n; ++i)
    if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
      return "point " + std::to_string(i) + " is not a finite number";
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      // Neighbouring edges share a corner and would always count as touching.
      bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
      if (adjacent) continue;
      if (segmentsTouch(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n]))
        return "its edges " + std::to_string(i) + " and " + std::to_string(j) + " cross";
    }
  if (std::fabs(signedArea2(points)) < 1e-8f) return "encloses no area";
  return {};
}

// Ear clipping: cuts off a corner whose triangle holds no other corner, until three are left. A
// square 0 1 2 3 gives 3 0 1, then 1 2 3.
std::vector<std::vector<Vec2>> triangulate(const std::vector<Vec2>& points) {
  std::vector<std::vector<Vec2>> out;
  std::vector<Vec2> ring = points;
  // Counterclockwise from here on, so a positive cross() means a convex corner.
  if (signedArea2(ring) < 0) std::reverse(ring.begin(), ring.end());
  while (ring.size() > 3) {
    const std::size_t n = ring.size();
    bool clipped = false;
    for (std::size_t i = 0; i < n && !clipped; ++i) {
      Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
      if (cross(a, b, c) <= 0) continue;  // a reflex or flat corner is no ear
      bool empty = true;
      for (std::size_t k = 0; k < n && empty; ++k) {
        if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
        Vec2 p = ring[k];
        // A corner on the triangle's border blocks the ear as well.
        if (cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0) empty = false;
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (clipped) continue;
    // No ear: drop a flat corner (it covers nothing); without one the outline is not simple.
    bool dropped = false;
    for (std::size_t i = 0; i < n && !dropped; ++i)
      if (std::fabs(cross(ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n])) < 1e-9f) {
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        dropped = true;
      }
    // Returns the triangles cut so far, so the result may not cover the outline.
    if (!dropped) return out;
  }
  if (ring.size() == 3 && cross(ring[0], ring[1], ring[2]) > 0) out.push_back(ring);
  return out;
}

float maxStretch(const Affine2D& m) {
  float sx = std::sqrt(m.a * m.a + m.c * m.c), sy = std::sqrt(m.b * m.b + m.d * m.d);
  return std::max(sx, sy);
}

bool fitsBox2DCircle(const ShapeCircle& circle) {
  // The sum is at least as large as any coordinate the circle reaches.
  return circle.radius > 1e-6f &&
         circle.radius + std::fabs(circle.center.x) + std::fabs(circle.center.y) <= kMaxShapeCoordinate;
}

bool fitsBox2DPolygon(const std::vector<Vec2>& points) {
  const std::size_t n = points.size();
  if (n < 3 || n > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
  for (std::size_t i = 0; i < n; ++i) {
    // Finite is not enough: Box2D's hull and mass sums overflow a float far below infinity.
    if (!(std::fabs(points[i].x) <= kMaxShapeCoordinate) || !(std::fabs(points[i].y) <= kMaxShapeCoordinate)) return false;
    for (std::size_t j = i + 1; j < n; ++j) {
      Vec2 d = points[i] - points[j];
      if (d.x * d.x + d.y * d.y <= b2_linearSlop * b2_linearSlop) return false;  // Box2D would weld them
    }
  }
  // Halved to a true area and taken without sign, so either winding passes.
  return std::fabs(signedArea2(points)) * 0.5f > 1e-5f;
}

}  // namespace shape

}  // namespace sg
