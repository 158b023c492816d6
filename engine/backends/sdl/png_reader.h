// png_reader.h — reads the pictures the art build writes (8-bit RGB or RGBA, or a palette of
// 1, 2, 4 or 8 bits a pixel with its alphas; not interlaced) straight into a surface of the renderer's 32-bit format. A big
// backdrop's first frame was mostly zlib inflating it inside SDL_image; libdeflate does the
// same in a fraction of the time, and the rows land in the renderer's format with no second
// copy. Any other kind of PNG (grey, 16-bit, interlaced, an RGB picture's transparent colour) is
// left to SDL_image.
#pragma once

#include <SDL.h>

#include <string>

namespace sg {

struct PngPixels {
  SDL_Surface* surface = nullptr;  // owned by the caller
  bool opaque = false;             // every pixel fully covers what is under it
  bool otherKind = false;          // a PNG, or a pixel format, this reader leaves to SDL_image; no error
  std::string error;               // why the file is not a readable PNG
};

// Thread-safe: pictures decode side by side. `format` is a 32-bit SDL pixel format.
PngPixels readPng(const std::string& file, Uint32 format);

}  // namespace sg
