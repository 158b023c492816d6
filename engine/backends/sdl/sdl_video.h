// sdl_video.h — the SDL2 video backend: a window titled "Sparkle Garage" with an
// SDL_Renderer, or, headless, a software renderer drawing into an offscreen surface (the
// same pixels as the software renderer in a window). Sprites load through SDL2_image, texts
// render through SDL2_ttf with the Comfortaa font found at run time.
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
};

// Throws std::runtime_error with SDL's reason when no window or target can be made.
std::unique_ptr<VideoDevice> createSdlVideo(const VideoOptions& options);

}  // namespace sg
