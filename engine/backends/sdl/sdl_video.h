// sdl_video.h — the SDL2 video backend: a window titled "Sparkle Garage" with an
// SDL_Renderer, or, headless, a software renderer drawing into an offscreen surface (the
// same pixels as the software renderer in a window). Sprites load through SDL2_image, texts
// render through SDL2_ttf with the Comfortaa font found at run time.
// Pictures are kept in the renderer's format; opaque ones draw without blending, and on the
// software path each is also kept at its on-screen size so frames copy rather than scale, and
// turned once while it holds an angle (a held tool) so frames copy rather than rotate.
// Missing: no GPU-specific paths; golden images pin the software renderer.
#pragma once

#include <memory>

#include "engine/render/video_device.h"

namespace sg {

struct VideoOptions {
  bool headless = false;
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool vsync = true;  // windows only
  // Software renderers keep each picture also at the size it is drawn at, so that frames
  // copy 1:1 instead of scaling, and fill plain rectangles instead of stretching a white
  // pixel (the same pixels; off only to compare against).
  bool prescale = true;
  // Offscreen targets draw every Nth frame of the frame loop; 0: only for screenshots.
  int drawEvery = 0;
};

// Throws std::runtime_error with SDL's reason when no window or target can be made. The
// device draws every frame it is asked to (drawEvery is not applied here).
std::unique_ptr<VideoDevice> createSdlVideo(const VideoOptions& options);

// The executable's device: a window, or an offscreen target that draws on demand (every
// `drawEvery` frames, and for screenshots) when headless or when no window can be opened.
std::unique_ptr<VideoDevice> openSdlVideo(const VideoOptions& options);

}  // namespace sg
