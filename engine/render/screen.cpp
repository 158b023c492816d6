/*
 * Holds the one shared Screen, built on first use.
 */
#include "engine/render/screen.h"

namespace sg {

Screen& Screen::current() {
  static Screen screen;
  return screen;
}

}  // namespace sg
