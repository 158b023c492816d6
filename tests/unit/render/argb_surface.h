// argb_surface.h — plain ARGB8888 surfaces of the software target's own format, for tests that
// compare our drawing loops with SDL's pixel for pixel.
#pragma once

#include <SDL.h>

#include <memory>

namespace sg::test {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

inline SurfacePtr surface(int w, int h) {
  return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface};
}

inline Uint32& at(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

}  // namespace sg::test
