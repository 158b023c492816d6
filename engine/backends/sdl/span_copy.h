// span_copy.h — a picture kept for 1:1 copies onto the software target (ARGB8888 or another
// 32-bit layout with alpha in the top byte): each row cut into runs that are skipped (clear),
// copied (opaque) or blended (the rest; a run of one see-through colour, as a veil is, with
// its colour's share worked out once). A frame's copy does only the work its pixels need and
// blends in a loop the compiler vectorises, giving exactly the pixels of SDL's run-length
// alpha blit (d + ((s - d) * a >> 8) per channel, alpha left opaque), which it replaces.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace sg {

class SpanCopy {
 public:
  // The runs of `picture` (4 bytes a pixel, alpha in the top byte); the pixels are read where
  // they are at each copy, so the picture must outlive this and keep its pixels.
  explicit SpanCopy(SDL_Surface* picture);

  // Draws the picture with its top-left corner at x, y, within the target's clip rectangle.
  // The first draw sets every fully clear pixel of the picture to 0, as SDL's blit leaves a
  // picture it has encoded: what is later made from it (turned, or stretched by a pixel
  // through a texture, both filtering across its edges) has the same edge colours as before.
  void drawOnto(SDL_Surface* target, int x, int y);

  // One pixel as the copy draws it over `under`.
  static std::uint32_t over(std::uint32_t pixel, std::uint32_t under);

 private:
  enum Kind : std::uint8_t { Clear, Opaque, Mixed, Uniform };
  struct Run {
    std::int32_t x, length;
    Kind kind;
  };
  void clearHidden();

  SDL_Surface* picture_;
  bool drawn_ = false;
  std::vector<Run> runs_;
  std::vector<std::uint32_t> rowStart_;  // where each row's runs begin in runs_ (one past the last too)
};

}  // namespace sg
