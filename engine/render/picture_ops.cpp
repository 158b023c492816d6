/*
 * Cuts and resizes RGBA pictures held in memory, four bytes per pixel, row after row. Both
 * functions leave the source alone and return a new picture. A cut that misses the picture comes
 * back empty, whereas resizing throws for an empty source, so check a cut before scaling it.
 */
#include "engine/render/picture_ops.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sg {

Pixels cropped(const Pixels& pixels, ScreenRect area) {
  // Floor and ceil widen the cut to whole pixels: x 1.2 with width 2.5 spans 1.2 to 3.7 and takes
  // columns 1 to 3.
  int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
  int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
  int x1 = std::min(pixels.width, static_cast<int>(std::ceil(area.x + area.w)));
  int y1 = std::min(pixels.height, static_cast<int>(std::ceil(area.y + area.h)));
  Pixels out;
  if (x1 <= x0 || y1 <= y0) return out;
  out.width = x1 - x0;
  out.height = y1 - y0;
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y)
    std::copy_n(&pixels.rgba.at((static_cast<std::size_t>(y0 + y) * pixels.width + x0) * 4), out.width * 4,
                &out.rgba[static_cast<std::size_t>(y) * out.width * 4]);
  return out;
}

Pixels scaledTo(const Pixels& pixels, int width, int height) {
  if (width < 1 || height < 1) throw std::invalid_argument("a picture must be at least 1x1 pixels");
  if (pixels.width < 1 || pixels.height < 1) throw std::invalid_argument("there is no picture to scale");
  Pixels out;
  out.width = width;
  out.height = height;
  out.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  const double sx = static_cast<double>(pixels.width) / width, sy = static_cast<double>(pixels.height) / height;
  for (int y = 0; y < height; ++y) {
    // Output row y averages source rows ya up to, not including, yb: 5 rows into 2 gives 0-1 and
    // 2-4. When growing, the max still keeps one row, so n below is never 0.
    int ya = static_cast<int>(y * sy), yb = std::max(ya + 1, static_cast<int>((y + 1) * sy));
    yb = std::min(yb, pixels.height);
    for (int x = 0; x < width; ++x) {
      int xa = static_cast<int>(x * sx), xb = std::max(xa + 1, static_cast<int>((x + 1) * sx));
      xb = std::min(xb, pixels.width);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int v = ya; v < yb; ++v)
        for (int u = xa; u < xb; ++u)
          for (int k = 0; k < 4; ++k) sum[k] += pixels.rgba[(static_cast<std::size_t>(v) * pixels.width + u) * 4 + k];
      // Adding n / 2 rounds to nearest: 3 and 4 sum to 7 over two pixels and give 4.
      unsigned n = static_cast<unsigned>((yb - ya) * (xb - xa));
      for (int k = 0; k < 4; ++k)
        out.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + k] = static_cast<std::uint8_t>((sum[k] + n / 2) / n);
    }
  }
  return out;
}

}  // namespace sg
