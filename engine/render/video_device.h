// video_device.h — what the renderer asks of a video backend: a target of some pixel size
// (a window or an offscreen surface), textures, drawing, rendered text and read-back. The
// SDL backend (engine/backends/sdl/sdl_video.h) implements it; the engine core sees only this.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace sg {

struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;  // pixels, origin top-left, y down
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// One textured quad. `source` is a fraction of the texture (0..1), so a fill draws a part.
struct TextureDraw {
  ScreenRect dest;
  ScreenRect source{0, 0, 1, 1};
  float angleDeg = 0;      // clockwise on screen, about `pivot`
  Vec2 pivot{0, 0};        // in pixels from dest's top-left
  bool flipX = false, flipY = false;
  Color color{1, 1, 1, 1};
};

enum class TextAlign { Left, Center, Right };

// A string rendered once into a texture; drawn tinted like any other texture.
struct TextImage {
  std::shared_ptr<void> texture;
  int width = 0, height = 0;
};

// Pixels read back from the target, 8-bit RGBA rows top to bottom.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  // Checked: a point outside is an exception, never a wild read.
  Color at(int x, int y) const;
};

class VideoDevice {
 public:
  virtual ~VideoDevice() = default;

  // The target's size in pixels (the window's drawable area, or the offscreen surface).
  virtual void outputSize(int& width, int& height) = 0;
  // A PNG as a sprite whose texture belongs to this device; throws with the file's name.
  virtual std::shared_ptr<Sprite> loadSprite(const std::filesystem::path& png) = 0;
  // A PNG that loadSprite will likely be asked for soon (a frame is about to draw it for the
  // first time): a device with threads may decode it meanwhile. The sprite is the same.
  virtual void decodeAhead(const std::filesystem::path& png) { (void)png; }
  // Lets go of pictures decoded ahead that loadSprite has not been asked for.
  virtual void forgetAhead() {}

  virtual void clear(Color color) = 0;
  // Does nothing for a texture of another (ended) device.
  virtual void draw(const std::shared_ptr<void>& texture, const TextureDraw& quad) = 0;
  // A 1x1 white texture: plain coloured rectangles are this texture tinted.
  virtual std::shared_ptr<void> whiteTexture() = 0;
  // A white disc with a soft edge, 64 pixels across: particles without a sprite.
  virtual std::shared_ptr<void> dotTexture() = 0;
  // White text at `pixelSize`, wrapped at `wrapWidth` pixels (0: no wrapping). Cached by
  // its arguments; entries not drawn for a while are dropped. Throws when there is no font.
  virtual TextImage text(const std::string& utf8, int pixelSize, int wrapWidth, TextAlign align) = 0;
  // Whether the frame loop draws frame number `frame` at all. A window shows every frame;
  // an offscreen target that nobody watches may draw only when its pixels are asked for.
  virtual bool drawsFrame(long frame) const {
    (void)frame;
    return true;
  }
  // Shows the frame (windows); read pixels before this.
  virtual void present() = 0;
  virtual Pixels readPixels() = 0;
  // Throws naming the file when it cannot be written.
  virtual void savePng(const std::filesystem::path& file) = 0;
};

}  // namespace sg
