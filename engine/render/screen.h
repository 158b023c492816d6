// screen.h — the size in pixels of what the game draws into: the window's drawable area, or
// the headless target's --size. The video backend keeps it current on resize.
#pragma once

namespace sg {

struct Screen {
  int width = 1280;
  int height = 720;
  static Screen& current();
};

}  // namespace sg
