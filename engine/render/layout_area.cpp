/*
 * Derives the layout rectangle from one shared strip height and the current screen at each call,
 * so a resize or a new strip counts from the next call.
 */
#include "engine/render/layout_area.h"

#include <algorithm>

#include "engine/render/screen.h"

namespace sg {

namespace {
int gReservedBottom = 0;
}  // namespace

void LayoutArea::reserveBottom(int pixels) { gReservedBottom = std::max(0, pixels); }

int LayoutArea::reservedBottom() { return gReservedBottom; }

ScreenRect LayoutArea::rect() {
  const Screen& s = Screen::current();
  int height = std::max(1, s.height - gReservedBottom);
  if (s.height <= 0) height = s.height;  // no screen yet: callers check for a size themselves
  return {0, 0, static_cast<float>(s.width), static_cast<float>(height)};
}

Vec2 LayoutArea::fitSize() {
  ScreenRect area = rect();
  // An area of 2400x1000 is fitted as about 2167x1000.
  return {std::min(area.w, area.h * kWidestShape), area.h};
}

}  // namespace sg
