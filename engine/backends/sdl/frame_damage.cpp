#include "engine/backends/sdl/frame_damage.h"

#include <algorithm>
#include <cmath>

namespace sg {

namespace {

// How far ahead the diff looks for a draw that moved up or down the list, and how many
// regions are drawn one by one before they are drawn as the one around them all.
constexpr std::size_t kLookAhead = 24;
constexpr std::size_t kMostRegions = 8;
// Filtering reaches a pixel past the rectangle; a turn's edges a little further.
constexpr int kMargin = 2, kTurnMargin = 3;


SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

}  // namespace

void addRegion(std::vector<SDL_Rect>& regions, SDL_Rect r) {
  if (r.w <= 0 || r.h <= 0) return;
  // Overlapping regions become one (their pixels must be drawn once each), until none overlap.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < regions.size(); ++i)
      if (SDL_HasIntersection(&regions[i], &r)) {
        r = unionOf(regions[i], r);
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(i));
        merged = true;
        break;
      }
  }
  regions.push_back(r);
}

bool sameDraw(const FrameDraw& a, const FrameDraw& b) {
  const TextureDraw &p = a.quad, &q = b.quad;
  return a.texture == b.texture && p.dest == q.dest && p.source == q.source && p.angleDeg == q.angleDeg &&
         p.pivot == q.pivot && p.flipX == q.flipX && p.flipY == q.flipY &&
         p.color == q.color;
}

SDL_Rect footprint(const TextureDraw& q, int width, int height) {
  double x0, y0, x1, y1;
  if (q.angleDeg == 0) {
    x0 = std::floor(q.dest.x) - kMargin;
    y0 = std::floor(q.dest.y) - kMargin;
    x1 = std::ceil(q.dest.x + q.dest.w) + kMargin;
    y1 = std::ceil(q.dest.y + q.dest.h) + kMargin;
  } else {
    // Whichever way it turns, its corners stay within their farthest reach of the pivot.
    const double px = q.dest.x + q.pivot.x, py = q.dest.y + q.pivot.y;
    double reach = 0;
    for (double cx : {0.0, static_cast<double>(q.dest.w)})
      for (double cy : {0.0, static_cast<double>(q.dest.h)}) reach = std::max(reach, std::hypot(cx - q.pivot.x, cy - q.pivot.y));
    x0 = std::floor(px - reach) - kTurnMargin;
    y0 = std::floor(py - reach) - kTurnMargin;
    x1 = std::ceil(px + reach) + kTurnMargin;
    y1 = std::ceil(py + reach) + kTurnMargin;
  }
  if (!(x0 == x0) || !(y0 == y0) || !(x1 == x1) || !(y1 == y1)) return {0, 0, width, height};  // NaN: anywhere
  const int l = static_cast<int>(std::clamp(x0, 0.0, static_cast<double>(width)));
  const int t = static_cast<int>(std::clamp(y0, 0.0, static_cast<double>(height)));
  const int r = static_cast<int>(std::clamp(x1, 0.0, static_cast<double>(width)));
  const int b = static_cast<int>(std::clamp(y1, 0.0, static_cast<double>(height)));
  return {l, t, std::max(0, r - l), std::max(0, b - t)};
}

std::vector<SDL_Rect> changedRegions(const std::vector<FrameDraw>& shown, const std::vector<FrameDraw>& next,
                                     int width, int height, const DrawnWhole& whole) {
  std::vector<SDL_Rect> regions;
  auto changed = [&](const FrameDraw& d) { addRegion(regions, footprint(d.quad, width, height)); };
  std::size_t i = 0, j = 0;
  while (i < shown.size() && j < next.size()) {
    if (sameDraw(shown[i], next[j])) {
      ++i, ++j;
      continue;
    }
    // A draw gone from the list (or come into it) leaves the rest matched.
    std::size_t gone = 0, came = 0;
    for (std::size_t k = 1; k <= kLookAhead && !gone && i + k < shown.size(); ++k)
      if (sameDraw(shown[i + k], next[j])) gone = k;
    for (std::size_t k = 1; k <= kLookAhead && !came && j + k < next.size(); ++k)
      if (sameDraw(shown[i], next[j + k])) came = k;
    if (gone && (!came || gone <= came)) {
      for (std::size_t k = 0; k < gone; ++k) changed(shown[i + k]);
      i += gone;
    } else if (came) {
      for (std::size_t k = 0; k < came; ++k) changed(next[j + k]);
      j += came;
    } else {
      changed(shown[i++]);
      changed(next[j++]);
    }
  }
  for (; i < shown.size(); ++i) changed(shown[i]);
  for (; j < next.size(); ++j) changed(next[j]);
  settleRegions(regions, next, width, height, whole);
  return regions;
}

void settleRegions(std::vector<SDL_Rect>& regions, const std::vector<FrameDraw>& next, int width, int height,
                   const DrawnWhole& whole) {
  for (bool grown = !regions.empty(); grown;) {
    grown = false;
    for (const FrameDraw& d : next) {
      if (!whole(d)) continue;
      const SDL_Rect reach = footprint(d.quad, width, height);
      SDL_Rect cut;
      for (const SDL_Rect& r : regions)
        if (SDL_IntersectRect(&reach, &r, &cut) && !SDL_RectEquals(&cut, &reach)) {
          addRegion(regions, reach);
          grown = true;
          break;
        }
    }
  }
  if (regions.size() > kMostRegions) {
    SDL_Rect all = regions.front();
    for (const SDL_Rect& r : regions) all = unionOf(all, r);
    regions = {all};
  }
}

}  // namespace sg
