// frame_damage.h — what of an offscreen frame must be drawn again. The frame's draws are held
// until it ends and compared with the draws the target already shows: where every draw that
// touches a pixel is the same, in the same order, over the same clear, the pixel is already
// right. Only the regions around draws that changed, came or went are drawn again (a menu
// under a still veil redraws its pulsing button; a station redraws where the tool works).
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/video_device.h"

namespace sg {

struct FrameDraw {
  std::shared_ptr<void> texture;  // held, so that a texture compared by address is never a new one at the old address
  TextureDraw quad;
};

// The same picture drawn the same way (every field exactly equal).
bool sameDraw(const FrameDraw& a, const FrameDraw& b);

// The pixels a draw may touch, within a target of width x height (empty when none): its
// rectangle, or for a turned one the square its corners sweep about the pivot, with a margin
// for the stretch's and the turn's filtering.
SDL_Rect footprint(const TextureDraw& quad, int width, int height);

// Adds `r` to disjoint `regions`, merging it with those it overlaps.
void addRegion(std::vector<SDL_Rect>& regions, SDL_Rect r);
// Draws that must be drawn whole or not at all (SDL's own stretch, clipped, can land a pixel
// apart from where it lands whole).
using DrawnWhole = std::function<bool(const FrameDraw&)>;

// Grows `regions` so that every draw `whole` names is in a region whole or not at all, and
// makes them one when there are many.
void settleRegions(std::vector<SDL_Rect>& regions, const std::vector<FrameDraw>& next, int width, int height,
                   const DrawnWhole& whole);

// Disjoint rectangles covering every pixel that `next` may draw differently from `shown`: the
// footprints of draws that are not matched in order between the two (a greedy diff, so that a
// particle born or gone does not shift every later draw), merged while they overlap, and into
// one when there are many (settled as settleRegions says).
std::vector<SDL_Rect> changedRegions(const std::vector<FrameDraw>& shown, const std::vector<FrameDraw>& next,
                                     int width, int height, const DrawnWhole& whole);

}  // namespace sg
