#include "engine/backends/sdl/turned_copy.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#include <immintrin.h>
#define SG_TURN_AVX2 1
#else
#define SG_TURN_AVX2 0
#endif

namespace sg {

namespace {

constexpr int kOne = 1 << 16;  // the steps through the picture are 16.16 fixed point

bool quickPath = true;

// Where SDL's turn lands and how it walks the picture: the box of the turned picture around
// the drawn rectangle's corner, and the picture's position (16.16) stepped per target pixel.
struct Walk {
  int left, top, width, height;
  int sine, cosine;  // per target pixel, 16.16, the angle reversed as SDL's rotation is clockwise
  double centreX, centreY;
  int centreX16, centreY16;
};

bool walkOf(const SDL_Surface* picture, const Turning& turn, Walk& walk) {
  const double q = turn.angleDeg / 90;
  if (static_cast<double>(static_cast<int>(q)) == q) return false;  // a quarter turn: SDL copies it unfiltered
  const double rad = turn.angleDeg * (M_PI / 180.0), s = std::sin(rad), c = std::cos(rad);
  const double cx = turn.pivot.x, cy = turn.pivot.y;
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  // The box holds the turned centres of the picture's corner pixels.
  for (double px : {0.5, picture->w - 0.5})
    for (double py : {0.5, picture->h - 0.5}) {
      const double x = c * (px - cx) - s * (py - cy) + cx, y = s * (px - cx) + c * (py - cy) + cy;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  walk.left = static_cast<int>(std::floor(minX));
  walk.top = static_cast<int>(std::floor(minY));
  walk.width = static_cast<int>(std::ceil(maxX)) - walk.left;
  walk.height = static_cast<int>(std::ceil(maxY)) - walk.top;
  walk.sine = static_cast<int>(-s * 65536.0);
  walk.cosine = static_cast<int>(c * 65536.0);
  walk.centreX = cx;
  walk.centreY = cy;
  walk.centreX16 = static_cast<int>(cx * 65536.0);
  walk.centreY16 = static_cast<int>(cy * 65536.0);
  return true;
}

long long floorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Narrows [first, last) to the steps x where low <= start + x * step < high.
void narrow(long long start, long long step, long long low, long long high, int& first, int& last) {
  if (step == 0) {
    if (start < low || start >= high) last = first;
    return;
  }
  long long from, to;  // from <= x < to
  if (step > 0) {
    from = -floorDiv(-(low - start), step);      // ceil((low - start) / step)
    to = -floorDiv(-(high - start), step);       // ceil((high - start) / step)
  } else {
    from = floorDiv(high - start, step) + 1;     // start + x * step < high
    to = floorDiv(low - start, step) + 1;        // start + x * step >= low
  }
  first = static_cast<int>(std::clamp<long long>(from, first, last));
  last = static_cast<int>(std::clamp<long long>(to, first, last));
}

// SDL's blend of one turned pixel over the target, as its blitter for this layout does it:
// each channel s * a / 256 + d * (255 - a) / 256, each share truncated, the pixel's own alpha
// counting as 255; clear pixels leave the target, opaque ones replace it. Red and blue share
// a word: a share stays below 65536, so nothing crosses between them.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const std::uint32_t na = 255 - a;
  const std::uint32_t rb = (((s & 0xff00ff) * a >> 8) & 0xff00ff) + (((d & 0xff00ff) * na >> 8) & 0xff00ff);
  const std::uint32_t g = (((s & 0xff00) * a >> 8) & 0xff00) + (((d & 0xff00) * na >> 8) & 0xff00);
  const std::uint32_t da = (255 * a >> 8) + ((d >> 24) * na >> 8);
  return rb | g | (da << 24);
}

// The picture's pixel at 16.16 position (sx, sy), filtered between its four neighbours as SDL's
// rotation does (each channel on its own, truncating toward the lower neighbour).
inline std::uint32_t sample(const std::uint8_t* pixels, int pitch, int last0, int last1, int sx, int sy, bool flipX,
                            bool flipY) {
  int x = sx >> 16, y = sy >> 16;
  if (flipX) x = last0 - x;
  if (flipY) y = last1 - y;
  const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(pitch) * y) + x;
  const auto* next = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(row) + pitch);
  std::uint32_t c00 = row[0], c01 = row[1], c10 = next[0], c11 = next[1];
  if (flipX) {
    std::swap(c00, c01);
    std::swap(c10, c11);
  }
  if (flipY) {
    std::swap(c00, c10);
    std::swap(c01, c11);
  }
  const int ex = sx & 0xffff, ey = sy & 0xffff;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>((c00 >> shift) & 0xff), b = static_cast<int>((c01 >> shift) & 0xff);
    const int c = static_cast<int>((c10 >> shift) & 0xff), d = static_cast<int>((c11 >> shift) & 0xff);
    const int t1 = ((((b - a) * ex) >> 16) + a) & 0xff;
    const int t2 = ((((d - c) * ex) >> 16) + c) & 0xff;
    out |= static_cast<std::uint32_t>(((((t2 - t1) * ey) >> 16) + t1) & 0xff) << shift;
  }
  return out;
}

struct Row {
  const std::uint8_t* pixels;
  int pitch, last0, last1;  // last0/last1: the picture's last column and row
  bool flipX, flipY, replace;
  int sx, sy, stepX, stepY;  // the position at the span's first pixel, and per pixel
  std::uint32_t* to;
  int n;
};

void rowPlain(const Row& r) {
  int sx = r.sx, sy = r.sy;
  for (int i = 0; i < r.n; ++i, sx += r.stepX, sy += r.stepY) {
    const std::uint32_t s = sample(r.pixels, r.pitch, r.last0, r.last1, sx, sy, r.flipX, r.flipY);
    r.to[i] = r.replace ? s : over(s, r.to[i]);
  }
}

#if SG_TURN_AVX2
#define SG_AVX2 __attribute__((target("avx2"), always_inline)) inline

// Sixteen channels (four pixels) moved from a toward b by f / 65536, floored, then kept to a
// byte: SDL's ((b - a) * f >> 16) + a & 0xff. The 16-bit high product reads f as signed, so
// for f of 32768 and over, where it is short by 65536, b - a is added back.
SG_AVX2 __m256i towards(__m256i a, __m256i b, __m256i f) {
  const __m256i d = _mm256_sub_epi16(b, a);
  const __m256i share = _mm256_add_epi16(_mm256_mulhi_epi16(d, f), _mm256_and_si256(_mm256_srai_epi16(f, 15), d));
  return _mm256_and_si256(_mm256_add_epi16(share, a), _mm256_set1_epi16(0xff));
}

// `over` for four pixels in 16-bit channels (the clear and opaque ones are put right after).
SG_AVX2 __m256i overHalf(__m256i s16, __m256i d16) {
  // The pixel's own alpha counts as 255 in the blend.
  const __m256i alphaSlots = _mm256_setr_epi16(0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff);
  const __m256i a16 = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xff), 0xff);
  const __m256i mine = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_or_si256(s16, alphaSlots), a16), 8);
  const __m256i under = _mm256_srli_epi16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(_mm256_set1_epi16(0xff), a16)), 8);
  return _mm256_add_epi16(mine, under);
}

// Eight pixels at a time: the four neighbours gathered, spread to 16-bit channels (pixels 0, 1,
// 4, 5 in `lo`, 2, 3, 6, 7 in `hi`, as the unpacking lays them), filtered, and blended as `over`
// does; eight whose neighbours are all clear leave the target as it is.
__attribute__((target("avx2"))) void rowAvx2(const Row& r) {
  const int stride = r.pitch / 4;
  const auto* base = reinterpret_cast<const int*>(r.pixels);
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i stepX8 = _mm256_set1_epi32(r.stepX * 8), stepY8 = _mm256_set1_epi32(r.stepY * 8);
  __m256i sx = _mm256_add_epi32(_mm256_set1_epi32(r.sx), _mm256_mullo_epi32(lane, _mm256_set1_epi32(r.stepX)));
  __m256i sy = _mm256_add_epi32(_mm256_set1_epi32(r.sy), _mm256_mullo_epi32(lane, _mm256_set1_epi32(r.stepY)));
  const __m256i last0 = _mm256_set1_epi32(r.last0), last1 = _mm256_set1_epi32(r.last1);
  const __m256i strideV = _mm256_set1_epi32(stride), one = _mm256_set1_epi32(1);
  const __m256i zero = _mm256_setzero_si256(), alphas = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  const __m256i byte32 = _mm256_set1_epi32(0xff);
  // Each pixel's 16-bit fraction into the four channel slots of its pixel, for lo and for hi.
  const __m256i fractionsLo = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5,  //
                                               0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5);
  const __m256i fractionsHi = _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13,  //
                                               8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
  int i = 0;
  for (; i + 8 <= r.n; i += 8, sx = _mm256_add_epi32(sx, stepX8), sy = _mm256_add_epi32(sy, stepY8)) {
    __m256i x = _mm256_srai_epi32(sx, 16), y = _mm256_srai_epi32(sy, 16);
    if (r.flipX) x = _mm256_sub_epi32(last0, x);
    if (r.flipY) y = _mm256_sub_epi32(last1, y);
    const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(y, strideV), x);
    __m256i c00 = _mm256_i32gather_epi32(base, at, 4);
    __m256i c01 = _mm256_i32gather_epi32(base, _mm256_add_epi32(at, one), 4);
    __m256i c10 = _mm256_i32gather_epi32(base, _mm256_add_epi32(at, strideV), 4);
    __m256i c11 = _mm256_i32gather_epi32(base, _mm256_add_epi32(_mm256_add_epi32(at, strideV), one), 4);
    if (!r.replace) {
      const __m256i any = _mm256_and_si256(_mm256_or_si256(_mm256_or_si256(c00, c01), _mm256_or_si256(c10, c11)), alphas);
      if (_mm256_testz_si256(any, any)) continue;  // nothing of the picture here
    }
    if (r.flipX) {
      std::swap(c00, c01);
      std::swap(c10, c11);
    }
    if (r.flipY) {
      std::swap(c00, c10);
      std::swap(c01, c11);
    }
    const __m256i ex = _mm256_and_si256(sx, _mm256_set1_epi32(0xffff)), ey = _mm256_and_si256(sy, _mm256_set1_epi32(0xffff));
    const __m256i exLo = _mm256_shuffle_epi8(ex, fractionsLo), exHi = _mm256_shuffle_epi8(ex, fractionsHi);
    const __m256i eyLo = _mm256_shuffle_epi8(ey, fractionsLo), eyHi = _mm256_shuffle_epi8(ey, fractionsHi);
    const __m256i sLo = towards(towards(_mm256_unpacklo_epi8(c00, zero), _mm256_unpacklo_epi8(c01, zero), exLo),
                                towards(_mm256_unpacklo_epi8(c10, zero), _mm256_unpacklo_epi8(c11, zero), exLo), eyLo);
    const __m256i sHi = towards(towards(_mm256_unpackhi_epi8(c00, zero), _mm256_unpackhi_epi8(c01, zero), exHi),
                                towards(_mm256_unpackhi_epi8(c10, zero), _mm256_unpackhi_epi8(c11, zero), exHi), eyHi);
    const __m256i s = _mm256_packus_epi16(sLo, sHi);
    auto* to = reinterpret_cast<__m256i*>(r.to + i);
    if (r.replace) {
      _mm256_storeu_si256(to, s);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(to);
    __m256i out = _mm256_packus_epi16(overHalf(sLo, _mm256_unpacklo_epi8(d, zero)), overHalf(sHi, _mm256_unpackhi_epi8(d, zero)));
    const __m256i alpha = _mm256_srli_epi32(s, 24);
    out = _mm256_blendv_epi8(out, s, _mm256_cmpeq_epi32(alpha, byte32));
    out = _mm256_blendv_epi8(out, d, _mm256_cmpeq_epi32(alpha, zero));
    _mm256_storeu_si256(to, out);
  }
  if (i < r.n) {
    Row rest = r;
    rest.sx = r.sx + i * r.stepX;
    rest.sy = r.sy + i * r.stepY;
    rest.to = r.to + i;
    rest.n = r.n - i;
    rowPlain(rest);
  }
}

bool hasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

namespace turned_detail {
bool quickPathAvailable() {
#if SG_TURN_AVX2
  return hasAvx2();
#else
  return false;
#endif
}
void setQuickPath(bool on) { quickPath = on; }
}  // namespace turned_detail

bool drawTurned(const SDL_Surface* picture, SDL_Surface* target, const Turning& turn) {
  if (picture->format->BytesPerPixel != 4 || target->format->BytesPerPixel != 4 ||
      picture->format->format != target->format->format || picture->format->Amask != 0xff000000u)
    return false;
  Walk walk;
  if (!walkOf(picture, turn, walk)) return false;
  const SDL_Rect& clip = target->clip_rect;
  const int ox = turn.x + walk.left, oy = turn.y + walk.top;  // the box's corner on the target
  const int top = std::max(0, clip.y - oy), bottom = std::min(walk.height, clip.y + clip.h - oy);
  const int left = std::max(0, clip.x - ox), right = std::min(walk.width, clip.x + clip.w - ox);
  // Only pixels with all four neighbours inside the picture are drawn, as in SDL's rotation
  // (its box is clear elsewhere): x in [lowX, lowX + w - 2], mirrored or not.
  const long long lowX = turn.flipX ? 1 : 0, lowY = turn.flipY ? 1 : 0;
  const long long highX = (lowX + picture->w - 1) * kOne, highY = (lowY + picture->h - 1) * kOne;
#if SG_TURN_AVX2
  const bool quick = quickPath && hasAvx2();
#endif
  Row r{static_cast<const std::uint8_t*>(picture->pixels), picture->pitch, picture->w - 1, picture->h - 1,
        turn.flipX, turn.flipY, turn.replace, 0, 0, walk.cosine, walk.sine, nullptr, 0};
  for (int y = top; y < bottom; ++y) {
    // The row's start as SDL works it out, in doubles, then stepped in whole numbers.
    const double fromX = walk.left + 0.5 - walk.centreX, fromY = walk.top + y + 0.5 - walk.centreY;
    const int sx = static_cast<int>((walk.cosine * fromX - walk.sine * fromY) + walk.centreX16 - kOne / 2);
    const int sy = static_cast<int>((walk.sine * fromX + walk.cosine * fromY) + walk.centreY16 - kOne / 2);
    int first = left, last = right;
    narrow(sx, walk.cosine, lowX * kOne, highX, first, last);
    narrow(sy, walk.sine, lowY * kOne, highY, first, last);
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                 static_cast<std::ptrdiff_t>(target->pitch) * (oy + y)) + ox;
    if (turn.replace) {
      // The footprint by nearest pixels: every step inside the picture, mirrored or not.
      int from = left, to = right;
      narrow(sx, walk.cosine, 0, static_cast<long long>(picture->w) * kOne, from, to);
      narrow(sy, walk.sine, 0, static_cast<long long>(picture->h) * kOne, from, to);
      if (first >= last) first = last = to;
      if (from < first) std::memset(row + from, 0, static_cast<std::size_t>(first - from) * 4);
      if (last < to) std::memset(row + last, 0, static_cast<std::size_t>(to - last) * 4);
    }
    if (first >= last) continue;
    r.sx = sx + first * walk.cosine;
    r.sy = sy + first * walk.sine;
    r.to = row + first;
    r.n = last - first;
#if SG_TURN_AVX2
    if (quick) {
      rowAvx2(r);
      continue;
    }
#endif
    rowPlain(r);
  }
  return true;
}

}  // namespace sg
