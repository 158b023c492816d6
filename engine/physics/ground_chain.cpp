#include "engine/physics/ground_chain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/physics/collider_shape.h"

namespace sg::ground {

namespace {

using Key = std::size_t;  // one point, after welding

// Points closer than `weld` become one, wherever the grid's cells happen to split them.
class Welder {
 public:
  explicit Welder(float weld) : weld_(weld) {}
  Key operator()(Vec2 p) {
    const std::int64_t cx = std::llround(p.x / weld_), cy = std::llround(p.y / weld_);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        auto it = cells_.find({cx + dx, cy + dy});
        if (it == cells_.end()) continue;
        for (Key k : it->second) {
          Vec2 q = points_[k];
          if (std::hypot(q.x - p.x, q.y - p.y) <= weld_) return k;
        }
      }
    points_.push_back(p);
    cells_[{cx, cy}].push_back(points_.size() - 1);
    return points_.size() - 1;
  }
  Vec2 at(Key k) const { return points_[k]; }

 private:
  float weld_;
  std::vector<Vec2> points_;
  std::map<std::pair<std::int64_t, std::int64_t>, std::vector<Key>> cells_;
};

struct Edge {
  Key from, to;
  Vec2 start;
  std::size_t owner;
  bool gone = false;
};

}  // namespace

std::vector<Loop> mergeOutlines(const std::vector<std::vector<Vec2>>& outlines, float weld) {
  Welder keyOf(weld);
  std::vector<Edge> edges;
  for (std::size_t o = 0; o < outlines.size(); ++o) {
    std::vector<Vec2> ring = outlines[o];
    if (shape::signedArea2(ring) < 0) std::reverse(ring.begin(), ring.end());
    for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
      Key a = keyOf(ring[i]), b = keyOf(ring[(i + 1) % n]);
      if (a != b) edges.push_back({a, b, keyOf.at(a), o});
    }
  }
  // A shared edge runs one way in one tile and back in the other.
  std::map<std::pair<Key, Key>, std::vector<std::size_t>> open;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    auto back = open.find({edges[i].to, edges[i].from});
    if (back != open.end() && !back->second.empty()) {
      edges[back->second.back()].gone = edges[i].gone = true;
      back->second.pop_back();
      continue;
    }
    open[{edges[i].from, edges[i].to}].push_back(i);
  }
  // What is left must be rings: each point starts exactly one edge.
  std::map<Key, std::size_t> startingAt;
  for (std::size_t i = 0; i < edges.size(); ++i)
    if (!edges[i].gone && !startingAt.emplace(edges[i].from, i).second) return {};
  std::vector<Loop> loops;
  std::vector<bool> used(edges.size(), false);
  for (std::size_t first = 0; first < edges.size(); ++first) {
    if (edges[first].gone || used[first]) continue;
    Loop loop{{}, edges[first].owner};
    for (std::size_t e = first; !used[e];) {
      used[e] = true;
      loop.points.push_back(edges[e].start);
      auto next = startingAt.find(edges[e].to);
      if (next == startingAt.end()) return {};
      e = next->second;
      if (used[e] && e != first) return {};
    }
    // A point on a straight run between two others adds nothing to the outline (only truly
    // straight: a wheel feels the difference a gentle bend makes).
    std::vector<Vec2> kept;
    for (std::size_t i = 0, n = loop.points.size(); i < n; ++i) {
      Vec2 a = loop.points[(i + n - 1) % n], b = loop.points[i], c = loop.points[(i + 1) % n];
      float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      float len = std::hypot(c.x - a.x, c.y - a.y);
      if (std::fabs(cross) > 1e-4f * len) kept.push_back(b);
    }
    if (kept.size() >= 3) loops.push_back({std::move(kept), loop.owner});
  }
  return loops;
}

}  // namespace sg::ground
