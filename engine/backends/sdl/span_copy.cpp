#include "engine/backends/sdl/span_copy.h"

#include <algorithm>
#include <cstring>

#include "engine/backends/sdl/blend_lanes.h"

namespace sg {

namespace {

// Shorter clear or opaque stretches stay in the blended run around them: a run costs more to
// start than a few pixels cost to blend.
constexpr int kShortest = 8;

const std::uint32_t* rowOf(const SDL_Surface* s, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
}

// Mixed runs are blended eight pixels at a time (blend_lanes.h). Built twice on x86-64, for AVX2
// and for any processor, and chosen when the game starts.
using blend::U16x16;
using blend::U32x8;
#define L(v) reinterpret_cast<U16x16>(v)
#define W(v) reinterpret_cast<U32x8>(v)

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#define SG_BLEND_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define SG_BLEND_CLONES
#endif

// Every pixel of a mixed run, clear and opaque ones included.
SG_BLEND_CLONES void blendRun(const std::uint32_t* from, std::uint32_t* to, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    U32x8 s, d;
    std::memcpy(&s, from + i, sizeof s);
    std::memcpy(&d, to + i, sizeof d);
    U32x8 out;
    blend::over8(s, d, out);
    std::memcpy(to + i, &out, sizeof out);
  }
  for (; i < n; ++i) to[i] = SpanCopy::over(from[i], to[i]);
}

// A run of one see-through colour (a veil): its share of every channel is worked out once.
SG_BLEND_CLONES void blendUniform(std::uint32_t pixel, std::uint32_t* to, int n) {
  const std::uint32_t a = pixel >> 24, na = 256 - a;
  U32x8 na2w, rbw, gw;
  for (int k = 0; k < 8; ++k) {
    na2w[k] = na | (na << 16);
    rbw[k] = (pixel & 0x00ff00ff) * a;           // both lanes below 65536: no carry between them
    gw[k] = ((pixel >> 8) & 0xff) * a;
  }
  const U16x16 na2 = L(na2w), rbs = L(rbw), gs = L(gw);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    U32x8 d;
    std::memcpy(&d, to + i, sizeof d);
    const U16x16 rb = L(d & 0x00ff00ff) * na2 + rbs;
    const U16x16 g = L((d >> 8) & 0xff) * na2 + gs;
    const U32x8 out = ((W(rb) >> 8) & 0x00ff00ff) | (W(g) & 0xff00) | 0xff000000u;
    std::memcpy(to + i, &out, sizeof out);
  }
  for (; i < n; ++i) to[i] = SpanCopy::over(pixel, to[i]);
}

#undef L
#undef W

}  // namespace

std::uint32_t SpanCopy::over(std::uint32_t s, std::uint32_t d) {
  const std::int32_t a = static_cast<std::int32_t>(s >> 24);
  // Channel by channel, as SDL does: packing two channels in one word lets a borrow cross.
  auto channel = [a](std::uint32_t from, std::uint32_t under, int shift) {
    const std::int32_t f = static_cast<std::int32_t>((from >> shift) & 0xff);
    const std::int32_t u = static_cast<std::int32_t>((under >> shift) & 0xff);
    return static_cast<std::uint32_t>((u + (((f - u) * a) >> 8)) & 0xff) << shift;
  };
  const std::uint32_t blended = channel(s, d, 16) | channel(s, d, 8) | channel(s, d, 0) | 0xff000000u;
  return a == 0 ? d : a == 255 ? s : blended;
}

void SpanCopy::clearHidden() {
  for (int y = 0; y < picture_->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(picture_->pixels) + y * picture_->pitch);
    for (int x = 0; x < picture_->w; ++x)
      if ((row[x] >> 24) == 0) row[x] = 0;
  }
}

SpanCopy::SpanCopy(SDL_Surface* picture) : picture_(picture) {
  rowStart_.reserve(static_cast<std::size_t>(picture->h) + 1);
  for (int y = 0; y < picture->h; ++y) {
    rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
    const std::uint32_t* row = rowOf(picture, y);
    int x = 0;
    while (x < picture->w) {
      const std::uint32_t a = row[x] >> 24;
      const Kind kind = a == 0 ? Clear : a == 255 ? Opaque : Mixed;
      int end = x + 1;
      while (end < picture->w && (kind == Mixed ? (row[end] >> 24) - 1u < 254u : (row[end] >> 24) == a)) ++end;
      // A short clear or opaque stretch joins a mixed run before it.
      Kind as = kind != Mixed && end - x < kShortest ? Mixed : kind;
      if (as == Mixed && !runs_.empty() && runs_.size() > rowStart_.back() && runs_.back().kind == Mixed &&
          runs_.back().x + runs_.back().length == x) {
        runs_.back().length += end - x;
      } else {
        runs_.push_back({x, end - x, as});
      }
      x = end;
    }
  }
  rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
  // A mixed run of one see-through colour throughout.
  for (std::size_t y = 0; y + 1 < rowStart_.size(); ++y)
    for (std::uint32_t r = rowStart_[y]; r < rowStart_[y + 1]; ++r) {
      Run& run = runs_[r];
      if (run.kind != Mixed) continue;
      const std::uint32_t* row = rowOf(picture, static_cast<int>(y)) + run.x;
      const std::uint32_t first = row[0];
      if ((first >> 24) == 0 || (first >> 24) == 255) continue;
      if (std::all_of(row, row + run.length, [first](std::uint32_t p) { return p == first; })) run.kind = Uniform;
    }
}

void SpanCopy::drawOnto(SDL_Surface* target, int x, int y) {
  if (!drawn_) clearHidden();
  drawn_ = true;
  const SDL_Rect& clip = target->clip_rect;
  const int top = std::max(y, clip.y), bottom = std::min(y + picture_->h, clip.y + clip.h);
  const int left = std::max(x, clip.x), right = std::min(x + picture_->w, clip.x + clip.w);
  if (top >= bottom || left >= right) return;
  for (int ty = top; ty < bottom; ++ty) {
    const int py = ty - y;
    const std::uint32_t* from = rowOf(picture_, py);
    auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + ty * target->pitch);
    for (std::uint32_t r = rowStart_[py]; r < rowStart_[py + 1]; ++r) {
      const Run& run = runs_[r];
      if (run.kind == Clear) continue;
      const int a = std::max(x + run.x, left), b = std::min(x + run.x + run.length, right);
      if (a >= b) continue;
      if (run.kind == Opaque) std::memcpy(to + a, from + (a - x), static_cast<std::size_t>(b - a) * 4);
      else if (run.kind == Uniform) blendUniform(from[a - x], to + a, b - a);
      else blendRun(from + (a - x), to + a, b - a);
    }
  }
}

}  // namespace sg
