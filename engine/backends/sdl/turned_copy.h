// turned_copy.h — a picture drawn turned (and mirrored) straight onto the software target, by
// the spans of each row it covers, with exactly the pixels of SDL's software SDL_RenderCopyEx:
// the same box, the same fixed-point steps through the picture, the same bilinear filter and
// the same alpha blend. SDL makes a fresh turned surface the size of the whole box for every
// draw and blends all of it afterwards; a car's body, its wheels and a tumbling crate turn a
// little every frame, so on a big screen that was most of a drive's frame.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace sg {

struct Turning {
  int x, y;              // the drawn rectangle's corner, truncated to whole pixels as SDL does
  double angleDeg;       // clockwise
  SDL_FPoint pivot;      // from that corner
  bool flipX, flipY;
  // An opaque picture drawn without blending: SDL first clears the picture's footprint by
  // nearest pixels, then copies the filtered ones, so the thin rim between the two shows clear.
  bool replace = false;
};

// Draws `picture` (the picture at its drawn size, 4 bytes a pixel with alpha in the top byte,
// as the target) onto `target` within its clip rectangle, untinted and filtered, blended
// unless `turn.replace`.
// False, drawing nothing, for a quarter turn (SDL copies those without filtering; the caller
// lets it) or pictures of another layout.
bool drawTurned(const SDL_Surface* picture, SDL_Surface* target, const Turning& turn);

// The processor's quick path (AVX2), which the unit test compares with the plain one.
namespace turned_detail {
bool quickPathAvailable();
void setQuickPath(bool on);
}  // namespace turned_detail

}  // namespace sg
