// sdl_video.cpp — implements VideoDevice on SDL2: window or offscreen surface, textures,
// drawing, text (through SdlTextCache), read-back and PNG screenshots, and the window's events
// fed to Input, Screen and Application. A window's renderer that SDL reports reset (a lost
// graphics context back again) is made anew with every picture, read again from its file.
#include "engine/backends/sdl/content_rwops.h"
#include "engine/backends/sdl/sdl_video.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/application.h"
#include "engine/backends/sdl/frame_damage.h"
#include "engine/backends/sdl/image_decoder.h"
#include "engine/backends/sdl/png_reader.h"
#include "engine/backends/sdl/sdl_video_text.h"
#include "engine/backends/sdl/span_copy.h"
#include "engine/backends/sdl/tinted_blend.h"
#include "engine/backends/sdl/turned_copy.h"
#include "engine/backends/sdl/worker_threads.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/on_demand_video_device.h"
#include "engine/render/screen.h"

namespace sg {

Color Pixels::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height)
    throw std::out_of_range("pixel " + std::to_string(x) + "," + std::to_string(y) + " is outside the " +
                            std::to_string(width) + "x" + std::to_string(height) + " frame");
  std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  return {rgba.at(i) / 255.0f, rgba.at(i + 1) / 255.0f, rgba.at(i + 2) / 255.0f, rgba.at(i + 3) / 255.0f};
}

namespace {

std::runtime_error sdlError(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// How many on-screen sizes of one picture are kept (a sprite tweened through sizes would
// otherwise fill memory), and how long a size must hold before a copy is made for it.
constexpr std::size_t kScaledCopiesPerTexture = 3;
// A held tool and its splash keep one angle each; more than that turning is a tween.
constexpr std::size_t kRotatedCopiesPerTexture = 2;
constexpr long kSteadyFrames = 1;
// A turn is kept as a copy once it has held this many frames running (a resting crate, a held
// tool). Turned straight onto the target, a wheel whose angle holds for a frame between physics
// steps costs less than a copy made for it and dropped the next frame.
constexpr long kTurnHeldFrames = 4;
constexpr Uint32 kUntinted = 0xffffffff;

// A texture of one device. The device's token expires when its renderer goes (which frees
// its textures itself), so a sprite cached past its renderer is never freed twice.
struct SdlTexture {
  // The picture at one drawn size and tint: pixels to blit straight into an offscreen
  // target (run-length encoded, so transparent runs cost nothing and opaque runs are
  // copied), and a texture of them for windows and passing tints, made when first needed.
  struct Scaled {
    int w, h;
    Uint32 tint;  // r, g, b, a bytes from the top; 0xffffffff: as drawn
    SDL_Surface* pixels;
    SDL_Texture* texture;
    long usedFrame;
    std::unique_ptr<SpanCopy> spans;  // offscreen, a blended copy: how it is drawn 1:1
  };

  SDL_Texture* texture = nullptr;
  // On the software path, the picture's own pixels until a draw needs them as a texture: most
  // pictures are only ever drawn from their copies at on-screen size.
  SDL_Surface* picture = nullptr;
  std::weak_ptr<char> owner;
  std::string source;  // the PNG a sprite was read from, to make it again after a reset
  int width = 0, height = 0;
  bool opaque = false;    // every pixel fully covers: drawn without blending when not faded
  bool scalable = false;  // a sprite the software path keeps copies of at on-screen size
  std::vector<Scaled> scaled;
  // Sizes and tints asked for lately that have no copy yet, and when (a few, newest last).
  struct Size {
    int w, h;
    Uint32 tint;
    bool operator==(const Size&) const = default;
  };
  std::vector<std::pair<Size, long>> wants;

  // The picture at one drawn size turned once as the software renderer turns it, drawn with
  // its tint, and where its pixels lie from the drawn rectangle's truncated corner.
  struct Turn {
    int w, h;
    double angle;
    int flip;
    float pivotX, pivotY;
    Uint32 tint;
    bool operator==(const Turn&) const = default;
  };
  struct Rotated {
    Turn key;
    int dx, dy;
    SDL_Surface* pixels;
    SDL_Texture* texture;
    long usedFrame;
    std::unique_ptr<SpanCopy> spans;  // offscreen, an opaque picture's turn: skipped and copied runs
  };
  std::vector<Rotated> rotated;
  struct TurnAsked {
    Turn key;
    long first, last;  // the frames it has been asked for in a row
  };
  std::vector<TurnAsked> turnWants;  // turns asked for lately

  ~SdlTexture() {
    bool rendererAlive = !owner.expired();  // a gone renderer freed its textures itself
    if (rendererAlive && texture) SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);
    for (const Scaled& s : scaled) {
      if (rendererAlive && s.texture) SDL_DestroyTexture(s.texture);
      SDL_FreeSurface(s.pixels);  // plain pixels are ours either way
    }
    for (const Rotated& r : rotated) {
      if (rendererAlive && r.texture) SDL_DestroyTexture(r.texture);
      SDL_FreeSurface(r.pixels);
    }
  }
};

// Notes that `key` is asked for on `frame`; true when it was asked for the frame before too
// (a size or angle that holds), and the caller makes its copy now. The newest `keep` stay.
template <class Key>
bool heldStill(std::vector<std::pair<Key, long>>& asked, const Key& key, long frame, std::size_t keep) {
  auto earlier = std::find_if(asked.begin(), asked.end(), [&](const auto& a) { return a.first == key; });
  bool steady = earlier != asked.end() && frame - earlier->second <= kSteadyFrames;
  if (earlier != asked.end()) asked.erase(earlier);
  if (steady) return true;
  if (asked.size() >= keep) asked.erase(asked.begin());
  asked.emplace_back(key, frame);
  return false;
}

// Notes that `key` is asked for on `frame`; true once it has been asked for `frames` frames
// running, and the caller makes its copy now. The newest `keep` stay.
bool heldFor(std::vector<SdlTexture::TurnAsked>& asked, const SdlTexture::Turn& key, long frame, std::size_t keep,
             long frames) {
  auto earlier = std::find_if(asked.begin(), asked.end(), [&](const auto& a) { return a.key == key; });
  if (earlier == asked.end()) {
    if (asked.size() >= keep) asked.erase(asked.begin());
    asked.push_back({key, frame, frame});
    return frames <= 1;
  }
  if (frame - earlier->last > 1) earlier->first = frame;  // it was let go meanwhile
  earlier->last = frame;
  if (frame - earlier->first + 1 < frames) return false;
  asked.erase(earlier);
  return true;
}

// Frees the least recently drawn of `copies` when it already holds `limit`.
template <class Copy>
void makeRoom(std::vector<Copy>& copies, std::size_t limit) {
  if (copies.size() < limit) return;
  auto oldest = std::min_element(copies.begin(), copies.end(),
                                 [](const Copy& a, const Copy& b) { return a.usedFrame < b.usedFrame; });
  if (oldest->texture) SDL_DestroyTexture(oldest->texture);
  SDL_FreeSurface(oldest->pixels);
  copies.erase(oldest);
}

// True when no pixel of the surface lets anything show through.
bool fullyOpaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  if (s->format->BytesPerPixel != 4) return false;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & s->format->Amask) != s->format->Amask) {
        opaque = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}

// A PNG in the renderer's pixel format (the art build's own kind read directly, any other
// through SDL_image); thread-safe, so that pictures decode side by side.
ImageDecoder::Image decodePicture(const std::string& file, Uint32 format) {
  ImageDecoder::Image image;
  PngPixels read = readPng(file, format);
  if (!read.otherKind) {
    image.surface = read.surface;
    image.opaque = read.opaque;
    if (!read.surface) image.error = "not a readable PNG: " + read.error;
    return image;
  }
  SDL_Surface* loaded = IMG_Load_RW(openContentRW(file), 1);
  if (!loaded) {
    image.error = std::string("not a readable PNG: ") + IMG_GetError();
    return image;
  }
  // A picture with no alpha and no transparent colour (most backgrounds) covers what is under
  // it: no pixel needs a look.
  bool solid = !loaded->format->Amask && !SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) && !SDL_HasColorKey(loaded);
  image.surface = SDL_ConvertSurfaceFormat(loaded, format, 0);
  SDL_FreeSurface(loaded);
  if (!image.surface) {
    image.error = std::string("the picture could not be converted for the renderer: ") + SDL_GetError();
    return image;
  }
  image.opaque = solid || fullyOpaque(image.surface);
  return image;
}

// A few threads decode a scene's pictures ahead, leaving a core to the main thread.
unsigned aheadThreads() {
  if (!decodesOnAThread()) return 0;
  unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
}

class SdlVideo final : public VideoDevice {
 public:
  explicit SdlVideo(const VideoOptions& o) : options_(o) {
    if (o.width <= 0 || o.height <= 0)
      throw std::runtime_error("the screen size " + std::to_string(o.width) + "x" + std::to_string(o.height) +
                               " has no pixels");
    // Headless runs, and tests, have no display: SDL must not look for one.
    if (o.headless) setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches feed the pointer themselves
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The frame loop keeps polling in the background, so the app's life events are handled on
    // the game's own thread (saves flushed there); the engine holds the clock and the sound.
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw sdlError("SDL video could not start");
    videoStarted_ = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) throw sdlError("SDL_image has no PNG support");

    if (o.headless) {
      // The software renderer's own format: its tinted and faded copies have quick blitters
      // into it, where other layouts fall to SDL's per-pixel general one (two and a half times
      // the work). Screenshots read back as RGBA whatever it is.
      surface_ = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ARGB8888);
      if (!surface_) throw sdlError("the offscreen target could not be made");
      renderer_ = SDL_CreateSoftwareRenderer(surface_);
      if (!renderer_) throw sdlError("the offscreen software renderer could not be made");
    } else {
      Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
      if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
      window_ = SDL_CreateWindow("Sparkle Garage", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                 flags);
      if (!window_) throw sdlError("the window could not be opened");
      openWindowRenderer();
      SDL_AddEventWatch(&SdlVideo::watchResets, this);
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0) throw sdlError("the renderer does not describe itself");
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Pictures are kept in the format the renderer draws from, so drawing never converts:
    // offscreen that is the target's own format.
    textureFormat_ = surface_ ? surface_->format->format
                              : (info.num_texture_formats > 0 ? info.texture_formats[0]
                                                              : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    prescale_ = software_ && o.prescale;
    if (window_) {
      const char* driver = SDL_GetCurrentVideoDriver();
      log::info(std::string("video: ") + (info.name ? info.name : "an unnamed") + " renderer (" +
                (software_ ? "software" : "accelerated") + ") on the " + (driver ? driver : "unnamed") + " video driver");
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    alive_ = std::make_shared<char>(0);
    text_ = std::make_unique<SdlTextCache>(this, &SdlVideo::textTexture);
    decoder_ = std::make_unique<ImageDecoder>(aheadThreads(), [format = textureFormat_](const std::string& file) {
      return decodePicture(file, format);
    });
    outputSize(Screen::current().width, Screen::current().height);
  }

  ~SdlVideo() override {
    if (window_) SDL_DelEventWatch(&SdlVideo::watchResets, this);
    decoder_.reset();  // its workers use SDL_image
    text_.reset();
    white_.reset();
    dot_.reset();
    alive_.reset();  // textures still held elsewhere now know the renderer is gone
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    IMG_Quit();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  void outputSize(int& width, int& height) override {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) throw sdlError("the target has no size");
  }

  std::shared_ptr<Sprite> loadSprite(const std::filesystem::path& png) override {
    ImageDecoder::Image image = decoder_->take(png);
    if (!image.surface) throw std::runtime_error(image.error);
    auto sprite = std::make_shared<Sprite>();
    sprite->width = image.surface->w;
    sprite->height = image.surface->h;
    sprite->texture = spriteTexture(image.surface, image.opaque);
    auto* handle = static_cast<SdlTexture*>(sprite->texture.get());
    handle->source = png.string();
    if (window_) {
      // Forgotten sprites are swept out as the list doubles.
      if (sprites_.size() >= 2 * spritesAlive_ + 64) {
        std::erase_if(sprites_, [](const std::weak_ptr<SdlTexture>& w) { return w.expired(); });
        spritesAlive_ = sprites_.size();
      }
      sprites_.push_back(std::static_pointer_cast<SdlTexture>(sprite->texture));
    }
    return sprite;
  }

  void decodeAhead(const std::filesystem::path& png) override { decoder_->ahead(png); }
  void forgetAhead() override { decoder_->forget(); }

  void clear(Color c) override {
    if (resetWanted_) remake();
    if (framePending_) finishFrame();  // a frame read back without being shown
    ++frame_;
    SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), 255);
    if (!surface_) {
      SDL_RenderClear(renderer_);
      return;
    }
    // Offscreen the frame's draws are held until it ends (see frame_damage.h).
    framePending_ = true;
    frameClear_ = SDL_MapRGBA(surface_->format, channel(c.r), channel(c.g), channel(c.b), 255);
    frameDraws_.clear();
  }

  void draw(const std::shared_ptr<void>& texture, const TextureDraw& q) override {
    if (framePending_) frameDraws_.push_back({texture, q});
    else drawNow(texture, q);
  }

  // One draw: its copies looked up (and made once a size, tint or turn holds), then its pixels
  // drawn by paint() (see there).
  void drawNow(const std::shared_ptr<void>& texture, const TextureDraw& q) {
    SdlTexture* h = own(texture);
    Uint8 alpha = channel(q.color.a);
    if (!h || q.dest.w <= 0 || q.dest.h <= 0 || alpha == 0) return;  // a faded-out sprite shows nothing
    SDL_Texture* t = h->texture;
    int tw = h->width, th = h->height;
    SDL_Rect src{static_cast<int>(std::lround(q.source.x * tw)), static_cast<int>(std::lround(q.source.y * th)),
                 static_cast<int>(std::lround(q.source.w * tw)), static_cast<int>(std::lround(q.source.h * th))};
    if (q.source.w <= 0 || q.source.h <= 0) return;
    // A part of a tiny texture (the 1x1 white one) is still a whole texel.
    src.w = std::max(src.w, 1);
    src.h = std::max(src.h, 1);
    int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    bool upright = flip == 0 && q.angleDeg == 0;
    if (upright && prescale_ && white_ && h == white_.get()) {
      // A plain rectangle: filled in its colour rather than one white pixel stretched.
      SDL_FRect rect{q.dest.x, q.dest.y, q.dest.w, q.dest.h};
      paint(false, nullptr, [&] {
        SDL_SetRenderDrawColor(renderer_, channel(q.color.r), channel(q.color.g), channel(q.color.b), alpha);
        SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderFillRectF(renderer_, &rect);
      });
      return;
    }
    bool whole = src.x == 0 && src.y == 0 && src.w == tw && src.h == th;
    // Opaque art covers what is under it: copying is the same picture for much less work.
    SDL_BlendMode blend = h->opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_FRect dst{q.dest.x, q.dest.y, q.dest.w, q.dest.h};
    Uint8 r = channel(q.color.r), g = channel(q.color.g), b = channel(q.color.b);
    Uint32 tint = (Uint32{r} << 24) | (Uint32{g} << 16) | (Uint32{b} << 8) | alpha;
    // Rotated and flipped copies start from the picture at its drawn size too: SDL then only
    // rotates, where it would scale and rotate every frame.
    SdlTexture::Scaled* sized = whole ? atScreenSize(*h, dst, upright ? tint : kUntinted, upright) : nullptr;
    if (sized && sized->tint == tint && upright) {
      // A copy at the drawn size and tint: the frame's copy is 1:1, with nothing to modulate.
      SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), sized->w, sized->h};
      if (surface_) {
        // A copy's first draw leaves its clear pixels as SDL's would, on screen or not, and what
        // is turned from it later shows it: that must not hang on which draws are drawn again.
        if (!painting_ && sized->spans) firstDrawOf(*sized->spans);
        const bool covers = !sized->spans && (tint & 0xff) == 255 && h->opaque;
        paint(true, covers ? &at : nullptr, [&] {
          SDL_Rect where = at;  // the blit clips it
          if (sized->spans) sized->spans->drawOnto(surface_, at.x, at.y);
          else SDL_BlitSurface(sized->pixels, nullptr, surface_, &where);
        });
        return;
      }
      r = g = b = alpha = 255;
      blend = h->opaque && (tint & 0xff) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    }
    // Offscreen, a picture whose size or tint changes from frame to frame (a pulse, a twinkle,
    // a fade, a particle) is stretched and tinted by our own loops, as its copy would be once
    // it held still, rather than by SDL's scaled, modulated blit.
    if (surface_ && upright && whole && h->scalable && drawnAsItChanges(*h, sized, dst, tint)) return;
    if (sized && (upright || sized->tint == kUntinted)) {
      if (!sized->texture) sized->texture = textureOf(renderer_, sized->pixels);
      if (sized->texture) {
        t = sized->texture;
        src = {0, 0, sized->w, sized->h};
      }
    }
    SDL_FPoint pivot{q.pivot.x, q.pivot.y};
    // A mirrored opaque picture (a bay's wall on past its edge) is kept mirrored as a held tool is kept turned.
    const bool mirroredOpaque = q.angleDeg == 0 && blend == SDL_BLENDMODE_NONE;
    if (!upright && sized && sized->tint == kUntinted && t == sized->texture &&
        (blend == SDL_BLENDMODE_BLEND || mirroredOpaque)) {
      // A held tool keeps its angle: the picture turned once is copied 1:1 while it does.
      SdlTexture::Turn turn{sized->w, sized->h, q.angleDeg, flip, pivot.x, pivot.y, tint};
      if (SdlTexture::Rotated* turned = atAngle(*h, *sized, dst, turn)) {
        SDL_Rect at{static_cast<int>(dst.x) + turned->dx, static_cast<int>(dst.y) + turned->dy, turned->pixels->w,
                    turned->pixels->h};
        if (surface_) {
          paint(true, nullptr, [&] {
            SDL_Rect where = at;
            if (turned->spans) turned->spans->drawOnto(surface_, at.x, at.y);
            else SDL_BlitSurface(turned->pixels, nullptr, surface_, &where);
          });
          return;
        }
        if (!turned->texture) turned->texture = textureOf(renderer_, turned->pixels);
        if (turned->texture) {
          SDL_SetTextureColorMod(turned->texture, r, g, b);
          SDL_SetTextureAlphaMod(turned->texture, alpha);
          SDL_SetTextureBlendMode(turned->texture, SDL_BLENDMODE_BLEND);
          paint(false, nullptr, [&] { SDL_RenderCopy(renderer_, turned->texture, nullptr, &at); });
          return;
        }
      }
    }
    if (!painting_) return;  // only its copies were looked after
    // Offscreen, a picture turning a little every frame (a wheel, the car on a bump, a tumbling
    // crate) is turned straight onto the target, with no surface made for it.
    if (surface_ && !upright && whole && (r & g & b & alpha) == 255 && (blend == SDL_BLENDMODE_BLEND || h->opaque)) {
      const Turning turn{static_cast<int>(dst.x), static_cast<int>(dst.y), q.angleDeg, pivot, q.flipX, q.flipY,
                         blend == SDL_BLENDMODE_NONE};
      if (sized && sized->tint == kUntinted && t == sized->texture) {
        if (turnedOnto(sized->pixels, turn)) return;
      } else if (!sized && turnedUnsized(*h, dst, turn)) {
        return;
      }
    }
    if (!t && h->picture) {
      t = originalOf(*h);
      if (!t) log::error(std::string("a picture cannot be drawn: its texture could not be made: ") + SDL_GetError());
    }
    if (!t) return;
    SDL_SetTextureColorMod(t, r, g, b);
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_SetTextureBlendMode(t, blend);
    // Most quads are upright: the plain copy skips the software renderer's rotation buffers.
    if (upright) {
      paint(false, nullptr, [&] { SDL_RenderCopyF(renderer_, t, &src, &dst); });
      return;
    }
    paint(false, nullptr, [&] {
      SDL_RenderCopyExF(renderer_, t, &src, &dst, q.angleDeg, &pivot, static_cast<SDL_RendererFlip>(flip));
    });
  }

  std::shared_ptr<void> whiteTexture() override {
    if (!white_) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
      if (!s) throw sdlError("a plain texture could not be made");
      SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
      white_ = textureFromSurface(this, s);
      SDL_FreeSurface(s);
      // One pixel stretched must stay one flat colour, edges included.
      SDL_SetTextureScaleMode(static_cast<SdlTexture*>(white_.get())->texture, SDL_ScaleModeNearest);
    }
    return white_;
  }

  std::shared_ptr<void> dotTexture() override {
    if (!dot_) {
      constexpr int kSize = 64;
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
      if (!s) throw sdlError("the particle dot could not be made");
      auto* px = static_cast<Uint8*>(s->pixels);
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
          float dx = x + 0.5f - kSize / 2.0f, dy = y + 0.5f - kSize / 2.0f;
          float edge = kSize / 2.0f - std::sqrt(dx * dx + dy * dy);  // pixels inside the rim
          Uint8* p = px + y * s->pitch + x * 4;
          p[0] = p[1] = p[2] = 255;
          p[3] = channel(std::clamp(edge / 6.0f, 0.0f, 1.0f));
        }
      // Particles are many and mostly one size: the dot is kept at its drawn size like a sprite.
      SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, textureFormat_, 0);
      SDL_FreeSurface(s);
      if (!converted) throw sdlError("the particle dot could not be converted for the renderer");
      dot_ = spriteTexture(converted, fullyOpaque(converted));
    }
    return dot_;
  }

  TextImage text(const std::string& utf8, int pixelSize, int wrapWidth, TextAlign align) override {
    return text_->get(utf8, pixelSize, wrapWidth, align);
  }

  void present() override {
    if (framePending_) finishFrame();
    SDL_RenderPresent(renderer_);
    text_->endFrame();
  }

  Pixels readPixels() override {
    if (framePending_) finishFrame();
    Pixels p;
    outputSize(p.width, p.height);
    p.rgba.resize(static_cast<std::size_t>(p.width) * p.height * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, p.rgba.data(), p.width * 4) != 0)
      throw sdlError("the frame could not be read back");
    return p;
  }

  void savePng(const std::filesystem::path& file) override {
    Pixels p = readPixels();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.rgba.data(), p.width, p.height, 32, p.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) throw sdlError("screenshot " + file.string() + " could not be prepared");
    // The frame is opaque; alpha left by blending must not make the PNG see-through.
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    int rc = IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error("screenshot " + file.string() + " could not be written: " + IMG_GetError());
  }

 private:
  // Offscreen, pixels of the target's own layout with alpha in the top byte: drawn by our loops.
  bool blendsDirectly(const SDL_Surface* pixels) const {
    return surface_ && pixels->format->format == surface_->format->format && pixels->format->BytesPerPixel == 4 &&
           pixels->format->Amask == 0xff000000u;
  }

  // A tint of r, g, b, alpha bytes from the top, as factors in the bytes of the target's layout.
  Uint32 layoutTint(Uint32 tint) const {
    const SDL_PixelFormat* f = surface_->format;
    return (tint & 0xff) << f->Ashift | (tint >> 24) << f->Rshift | ((tint >> 16) & 0xff) << f->Gshift |
           ((tint >> 8) & 0xff) << f->Bshift;
  }

  // `pixels` blended onto the target at x, y within its clip rectangle, tinted on the way.
  void blendOnto(SDL_Surface* pixels, int x, int y, Uint32 tint, bool opaque = false) {
    const SDL_Rect& clip = surface_->clip_rect;
    const int top = std::max(y, clip.y), bottom = std::min(y + pixels->h, clip.y + clip.h);
    const int left = std::max(x, clip.x), right = std::min(x + pixels->w, clip.x + clip.w);
    for (int ty = top; ty < bottom && left < right; ++ty) {
      const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + (ty - y) * pixels->pitch) + (left - x);
      auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + ty * surface_->pitch) + left;
      if (opaque) std::memcpy(to, from, static_cast<std::size_t>(right - left) * 4);
      else blendTintedRow(from, to, right - left, tint);
    }
  }

  // The picture at its drawn size this frame (the untinted copy at that size when there is one,
  // else stretched as scaledCopy stretches it) blended with its tint; false when its pixels
  // cannot be had, to draw it through SDL.
  bool drawnAsItChanges(SdlTexture& h, const SdlTexture::Scaled* sized, SDL_FRect dst, Uint32 tint) {
    const int w = static_cast<int>(dst.w), ht = static_cast<int>(dst.h);
    if (w <= 0 || ht <= 0 || surface_->format->Amask != 0xff000000u || surface_->format->BytesPerPixel != 4) return false;
    if (!painting_) return true;
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    if (x >= surface_->w || y >= surface_->h || x + w <= 0 || y + ht <= 0) return true;
    const bool opaque = h.opaque && tint == kUntinted;
    const SDL_Rect drawn{x, y, w, ht};
    if (sized && sized->w == w && sized->h == ht && blendsDirectly(sized->pixels)) {
      paint(true, opaque ? &drawn : nullptr, [&] { blendOnto(sized->pixels, x, y, layoutTint(tint), opaque); });
      return true;
    }
    return atDrawnSize(h, w, ht, [&](SDL_Surface* at) {
      if (!blendsDirectly(at)) return false;
      paint(true, opaque ? &drawn : nullptr, [&] { blendOnto(at, x, y, layoutTint(tint), opaque); });
      return true;
    });
  }

  // The picture at w x ht for this draw only, handed to `use`: its own pixels at its own size,
  // else stretched as scaledCopy stretches them into a buffer kept for the purpose. False when
  // its pixels cannot be had or `use` drew nothing.
  template <class Use>
  bool atDrawnSize(SdlTexture& h, int w, int ht, const Use& use) {
    void* pixels = h.picture ? h.picture->pixels : nullptr;
    int pitch = h.picture ? h.picture->pitch : 0;
    const bool locked = !h.picture;
    if (locked && (!h.texture || SDL_LockTexture(h.texture, nullptr, &pixels, &pitch) != 0)) return false;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(pixels, h.width, h.height, 32, pitch, textureFormat_);
    SDL_Surface* at = from;
    if (from && (w != h.width || ht != h.height)) {
      if (stretched_.size() < static_cast<std::size_t>(w) * ht) stretched_.resize(static_cast<std::size_t>(w) * ht);
      at = SDL_CreateRGBSurfaceWithFormatFrom(stretched_.data(), w, ht, 32, w * 4, textureFormat_);
      if (at && SDL_SoftStretchLinear(from, nullptr, at, nullptr) != 0) {
        SDL_FreeSurface(at);
        at = nullptr;
      }
    }
    const bool drawn = at && use(at);
    if (at && at != from) SDL_FreeSurface(at);
    if (from) SDL_FreeSurface(from);
    if (locked) SDL_UnlockTexture(h.texture);
    return drawn;
  }

  // `picture` turned straight onto the target (turned_copy.h), in each region of the frame the
  // draw touches; false when it cannot be turned that way (then nothing was drawn).
  bool turnedOnto(const SDL_Surface* picture, const Turning& turn) {
    bool drawn = false;
    paint(true, nullptr, [&] { drawn = drawTurned(picture, surface_, turn) || drawn; });
    return drawn;
  }

  // What a span copy's first draw does to its picture (span_copy.h), without drawing it.
  void firstDrawOf(SpanCopy& spans) {
    const SDL_Rect clip = surface_->clip_rect, none{0, 0, 0, 0};
    SDL_SetClipRect(surface_, &none);
    spans.drawOnto(surface_, 0, 0);
    SDL_SetClipRect(surface_, &clip);
  }

  // One drawing step of the current draw. Drawn at once, it runs as it is; at the end of an
  // offscreen frame it runs once in each changed region the draw touches, clipped to it, after
  // that region's clear (left out when an opaque copy covers the region: the first draw of a
  // frame is most often its backdrop). `direct` steps write the target's pixels themselves,
  // after what the renderer has queued.
  template <class Step>
  void paint(bool direct, const SDL_Rect* opaqueCover, Step step) {
    if (!painting_) return;
    if (!finishing_) {
      if (direct) SDL_RenderFlush(renderer_);
      step();
      return;
    }
    for (std::size_t i : drawInto_) {
      Region& region = regions_[i];
      SDL_Rect covered;
      if (region.clearOwed) {
        region.clearOwed = false;
        if (!(opaqueCover && SDL_IntersectRect(opaqueCover, &region.rect, &covered) && SDL_RectEquals(&covered, &region.rect))) {
          SDL_RenderFlush(renderer_);
          SDL_SetClipRect(surface_, &region.rect);
          SDL_FillRect(surface_, &region.rect, frameClear_);
        }
      }
      if (direct) {
        SDL_RenderFlush(renderer_);
        SDL_SetClipRect(surface_, &region.rect);
      } else {
        SDL_RenderSetClipRect(renderer_, &region.rect);
      }
      step();
    }
  }

  // The end of an offscreen frame: its draws drawn again where they change what the target
  // shows (all of it the first time, or when the clear's colour changed). First every draw's
  // copies are looked after as if it were drawn, so that a size or turn that holds still gets
  // its copy as before; a picture whose copies changed is drawn by another way from now on,
  // which can round a step apart, so its draws are drawn again too, as a whole frame would.
  void finishFrame() {
    framePending_ = false;
    const int w = surface_->w, h = surface_->h;
    // SDL's own stretch, clipped, can land a pixel apart from where it lands whole.
    auto stretchedBySdl = [this](const FrameDraw& d) {
      const ScreenRect& s = d.quad.source;
      const SdlTexture* h = own(d.texture);
      return !prescale_ || !(s.x == 0 && s.y == 0 && s.w == 1 && s.h == 1) || (h && !h->scalable && h != white_.get());
    };
    std::vector<SDL_Rect> changed = shownValid_ && frameClear_ == shownClear_
                                        ? changedRegions(shownDraws_, frameDraws_, w, h, stretchedBySdl)
                                        : std::vector<SDL_Rect>{SDL_Rect{0, 0, w, h}};
    finishing_ = true;
    painting_ = false;
    std::vector<const void*> recopied;
    for (const FrameDraw& d : frameDraws_) {
      const long before = copiesChanged_;
      drawNow(d.texture, d.quad);
      if (copiesChanged_ != before) recopied.push_back(d.texture.get());
    }
    if (!recopied.empty()) {
      for (const FrameDraw& d : frameDraws_)
        if (std::find(recopied.begin(), recopied.end(), d.texture.get()) != recopied.end())
          addRegion(changed, footprint(d.quad, w, h));
      settleRegions(changed, frameDraws_, w, h, stretchedBySdl);
    }
    regions_.clear();
    for (const SDL_Rect& r : changed) regions_.push_back({r, true});
    noting_ = false;
    for (const FrameDraw& d : frameDraws_) {
      drawInto_.clear();
      const SDL_Rect reach = footprint(d.quad, w, h);
      for (std::size_t i = 0; i < regions_.size(); ++i)
        if (SDL_HasIntersection(&reach, &regions_[i].rect)) drawInto_.push_back(i);
      painting_ = !drawInto_.empty();
      if (painting_) drawNow(d.texture, d.quad);
    }
    painting_ = noting_ = true;
    SDL_RenderFlush(renderer_);
    for (Region& region : regions_)
      if (region.clearOwed) {
        SDL_SetClipRect(surface_, &region.rect);
        SDL_FillRect(surface_, &region.rect, frameClear_);
      }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    SDL_SetClipRect(surface_, nullptr);
    finishing_ = false;
    regions_.clear();
    shownDraws_.swap(frameDraws_);
    frameDraws_.clear();
    shownClear_ = frameClear_;
    shownValid_ = true;
  }

  // A window's renderer: accelerated where there is one (not on the dummy driver), else software.
  void openWindowRenderer() {
    const char* driver = SDL_GetCurrentVideoDriver();
    bool dummy = driver && std::strcmp(driver, "dummy") == 0;
    if (!dummy)
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw sdlError("no renderer for the window");
  }

  // SDL says a renderer's textures are gone when its device was reset (in a browser: the
  // graphics context lost and given back). Heard on any thread; acted on at the next frame.
  static int watchResets(void* self, SDL_Event* e) {
    if (e->type == SDL_RENDER_DEVICE_RESET) static_cast<SdlVideo*>(self)->resetWanted_ = true;
    return 0;
  }

  // A new renderer, and every sprite still in use made again from its file; texts, the
  // white pixel and the particle dot are made again when next asked for. Handles made
  // before (texts) belong to the old renderer and draw nothing.
  void remake() {
    resetWanted_ = false;
    int w = options_.width, h = options_.height;
    SDL_GetWindowSize(window_, &w, &h);
    text_.reset();
    white_.reset();
    dot_.reset();
    alive_ = std::make_shared<char>(0);  // the old renderer freed its textures itself
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
#ifdef __EMSCRIPTEN__
    // In a browser the old context took the canvas's touch and mouse handlers with it; a
    // new window on the same canvas brings them back.
    Uint32 flags = SDL_GetWindowFlags(window_) & (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_DestroyWindow(window_);
    window_ = SDL_CreateWindow("Sparkle Garage", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) throw sdlError("the window could not be opened again after the graphics reset");
#endif
    openWindowRenderer();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    text_ = std::make_unique<SdlTextCache>(this, &SdlVideo::textTexture);
    std::size_t made = 0, lost = 0;
    std::erase_if(sprites_, [](const std::weak_ptr<SdlTexture>& w) { return w.expired(); });
    for (const std::weak_ptr<SdlTexture>& weak : sprites_) {
      std::shared_ptr<SdlTexture> handle = weak.lock();
      handle->texture = nullptr;
      for (const SdlTexture::Scaled& copy : handle->scaled) SDL_FreeSurface(copy.pixels);
      for (const SdlTexture::Rotated& copy : handle->rotated) SDL_FreeSurface(copy.pixels);
      handle->scaled.clear();
      handle->rotated.clear();
      handle->owner = alive_;
      if (!handle->picture) {
        ImageDecoder::Image image = decodePicture(handle->source, textureFormat_);
        if (!image.surface) {
          log::error("video: " + handle->source + " could not be drawn again after the graphics reset: " + image.error);
          ++lost;
          continue;
        }
        handle->picture = image.surface;
      }
      if (prescale_ || originalOf(*handle)) ++made;
      else ++lost;
    }
    spritesAlive_ = sprites_.size();
    log::info("video: the renderer is made again with " + std::to_string(made) + " pictures" +
              (lost ? " (" + std::to_string(lost) + " could not be made)" : std::string()));
  }

  // A sprite's texture, taking the decoded pixels (freed with it, even when this throws). On
  // the software path they are kept as they are, and the texture is made only when a draw
  // needs the original (see originalOf).
  std::shared_ptr<void> spriteTexture(SDL_Surface* surface, bool opaque) {
    auto handle = std::make_shared<SdlTexture>();
    handle->picture = surface;  // freed with the handle
    handle->owner = alive_;
    handle->width = surface->w;
    handle->height = surface->h;
    handle->opaque = opaque;
    handle->scalable = prescale_;
    if (!prescale_ && !originalOf(*handle)) throw sdlError("a texture could not be made");
    return handle;
  }

  // The picture as a texture in the renderer's format, made from its pixels the first time;
  // on the software path a streaming one, so that copies can still be made from it. Null
  // when none can be made (SDL_GetError says why).
  SDL_Texture* originalOf(SdlTexture& h) {
    if (h.texture || !h.picture) return h.texture;
    SDL_Texture* t = textureOf(renderer_, h.picture, h.scalable ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Either way the pixels are done with: a picture that cannot be a texture is not drawn.
    SDL_FreeSurface(h.picture);
    h.picture = nullptr;
    h.texture = t;
    return t;
  }

  // The copy of `h` at the size the software renderer would scale it to for `dst` (it
  // truncates the rectangle to whole pixels) with `tint` applied, made once that size and
  // tint hold from one frame to the next; else the untinted copy at that size if there is
  // one (a tint that changes every frame, a flash); else null, to draw from the original.
  SdlTexture::Scaled* atScreenSize(SdlTexture& h, SDL_FRect dst, Uint32 tint, bool upright) {
    if (!h.scalable) return nullptr;
    int w = static_cast<int>(dst.w), ht = static_cast<int>(dst.h);
    if (w <= 0 || ht <= 0) return nullptr;
    SdlTexture::Scaled* untinted = nullptr;
    for (SdlTexture::Scaled& s : h.scaled)
      if (s.w == w && s.h == ht) {
        if (s.tint == tint) {
          s.usedFrame = frame_;
          return &s;
        }
        if (s.tint == kUntinted) untinted = &s;
      }
    // An opaque picture never drawn yet has no texture: its first copy costs less than making
    // one, and copying it upright 1:1 is the very same picture. (A blended or turned copy can
    // round a step away from the stretch SDL would draw, so those wait as before.)
    if (!noting_) return untinted;  // the copies were looked after earlier this frame
    bool firstDraw = h.picture && h.scaled.empty() && h.opaque && tint == kUntinted && upright;
    if (!firstDraw && !heldStill(h.wants, {w, ht, tint}, frame_, kScaledCopiesPerTexture + 1)) return untinted;
    SDL_Surface* copy = scaledCopy(h, w, ht, tint);
    if (!copy) {
      h.scalable = false;  // drawn scaled from the original from now on
      ++copiesChanged_;
      return nullptr;
    }
    makeRoom(h.scaled, kScaledCopiesPerTexture);
    h.scaled.push_back({w, ht, tint, copy, nullptr, frame_, nullptr});
    ++copiesChanged_;
    SdlTexture::Scaled& made = h.scaled.back();
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(copy, &mode);
    if (mode == SDL_BLENDMODE_BLEND && blendsDirectly(copy)) made.spans = std::make_unique<SpanCopy>(copy);
    return &made;
  }

  // The same linear stretch the software renderer does on every scaled copy (or the
  // pixels as they are, at their own size), then the same colour and alpha modulation it
  // does on every tinted copy, done once.
  SDL_Surface* scaledCopy(SdlTexture& h, int w, int ht, Uint32 tint) {
    void* pixels = h.picture ? h.picture->pixels : nullptr;
    int pitch = h.picture ? h.picture->pitch : 0;
    bool locked = !h.picture;
    if (locked && SDL_LockTexture(h.texture, nullptr, &pixels, &pitch) != 0) return nullptr;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(pixels, h.width, h.height, 32, pitch, textureFormat_);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, ht, 32, textureFormat_);
    bool made = false;
    if (from && to) {
      if (w == h.width && ht == h.height) {
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        made = SDL_BlitSurface(from, nullptr, to, nullptr) == 0;
      } else {
        made = SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
      }
    }
    if (locked) SDL_UnlockTexture(h.texture);
    if (from) SDL_FreeSurface(from);
    if (!made) {
      log::debug(std::string("a picture is drawn scaled every frame: ") + SDL_GetError());
      if (to) SDL_FreeSurface(to);
      return nullptr;
    }
    if (tint != kUntinted) modulate(to, tint);
    bool opaque = h.opaque && (tint & 0xff) == 255;
    SDL_SetSurfaceBlendMode(to, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // A window's software renderer copies it through SDL's run-length blit; offscreen it is
    // drawn by its spans (span_copy.h), which give the same pixels.
    if (!opaque && !surface_) SDL_SetSurfaceRLE(to, 1);
    return to;
  }

  // Each channel times its tint byte / 255, as SDL's modulating blits compute it.
  static void modulate(SDL_Surface* s, Uint32 tint) {
    const SDL_PixelFormat* f = s->format;
    const Uint32 masks[4] = {f->Rmask, f->Gmask, f->Bmask, f->Amask};
    const Uint8 shifts[4] = {f->Rshift, f->Gshift, f->Bshift, f->Ashift};
    const Uint32 factors[4] = {tint >> 24, (tint >> 16) & 0xff, (tint >> 8) & 0xff, tint & 0xff};
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        Uint32 p = row[x], out = 0;
        for (int c = 0; c < 4; ++c) {
          if (!masks[c]) continue;
          Uint32 v = (p & masks[c]) >> shifts[c];
          out |= ((v * factors[c]) / 255) << shifts[c];
        }
        row[x] = out;
      }
    }
  }

  // A turned picture whose size changes every frame (a crate squashed as it lands, a spinning
  // propeller): stretched as SDL would stretch it, then turned onto the target from there.
  // False when it was not drawn.
  bool turnedUnsized(SdlTexture& h, SDL_FRect dst, const Turning& turn) {
    const int w = static_cast<int>(dst.w), ht = static_cast<int>(dst.h);
    if (!h.scalable || w <= 0 || ht <= 0) return false;
    return atDrawnSize(h, w, ht, [&](SDL_Surface* at) { return turnedOnto(at, turn); });
  }

  // The copy of `sized` turned as `turn` says, made once that turn has held a few frames;
  // else null, to turn it this frame.
  SdlTexture::Rotated* atAngle(SdlTexture& h, const SdlTexture::Scaled& sized, SDL_FRect dst,
                               const SdlTexture::Turn& turn) {
    for (SdlTexture::Rotated& r : h.rotated)
      if (r.key == turn) {
        r.usedFrame = frame_;
        return &r;
      }
    if (!noting_ || !heldFor(h.turnWants, turn, frame_, kRotatedCopiesPerTexture + 1, kTurnHeldFrames)) return nullptr;
    SdlTexture::Rotated made{turn, 0, 0, nullptr, nullptr, frame_, nullptr};
    if (!turnedCopy(sized, dst, made)) return nullptr;  // turned every frame, as before
    // Every pixel of an opaque picture's turn is clear or opaque: its runs draw it as SDL's blend would.
    // (A see-through turn keeps SDL's blit: a frame drawn only for a screenshot turns it through
    // SDL, which ends with that very blit.)
    if (surface_ && h.opaque && turn.tint == kUntinted && blendsDirectly(made.pixels))
      made.spans = std::make_unique<SpanCopy>(made.pixels);
    makeRoom(h.rotated, kRotatedCopiesPerTexture);
    h.rotated.push_back(std::move(made));
    ++copiesChanged_;
    return &h.rotated.back();
  }

  // Turns `sized` with SDL's own software rotation onto a clear scratch target, so the pixels
  // are the ones it would blend every frame: drawn there without blending, the turned
  // picture lands as it is, alpha included. Its offset from the truncated corner of the drawn
  // rectangle depends only on size, angle and pivot, so it holds wherever the sprite moves.
  bool turnedCopy(const SdlTexture::Scaled& sized, SDL_FRect dst, SdlTexture::Rotated& out) {
    const SdlTexture::Turn& k = out.key;
    float reach = 0;  // the farthest corner from the pivot bounds the turned picture
    for (float cx : {0.0f, dst.w})
      for (float cy : {0.0f, dst.h}) reach = std::max(reach, std::hypot(cx - k.pivotX, cy - k.pivotY));
    constexpr int kMargin = 4;
    int x0 = std::max(0, static_cast<int>(std::ceil(reach - k.pivotX))) + kMargin;
    int y0 = std::max(0, static_cast<int>(std::ceil(reach - k.pivotY))) + kMargin;
    int sw = x0 + std::max(k.w, static_cast<int>(std::ceil(k.pivotX + reach))) + kMargin;
    int sh = y0 + std::max(k.h, static_cast<int>(std::ceil(k.pivotY + reach))) + kMargin;
    SDL_Surface* scratch = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, textureFormat_);
    SDL_Renderer* turner = scratch ? SDL_CreateSoftwareRenderer(scratch) : nullptr;
    SDL_Texture* from = turner ? textureOf(turner, sized.pixels) : nullptr;
    bool drawn = false;
    if (from) {
      SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
      SDL_FRect at{static_cast<float>(x0), static_cast<float>(y0), dst.w, dst.h};
      SDL_FPoint pivot{k.pivotX, k.pivotY};
      drawn = SDL_RenderCopyExF(turner, from, nullptr, &at, k.angle, &pivot, static_cast<SDL_RendererFlip>(k.flip)) == 0 &&
              SDL_RenderFlush(turner) == 0;
    }
    if (from) SDL_DestroyTexture(from);
    if (turner) SDL_DestroyRenderer(turner);
    SDL_Rect box{0, 0, 0, 0};
    bool fits = drawn && coveredBox(scratch, box);
    if (fits) {
      out.pixels = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, textureFormat_);
      if (out.pixels) {
        SDL_SetSurfaceBlendMode(scratch, SDL_BLENDMODE_NONE);
        if (SDL_BlitSurface(scratch, &box, out.pixels, nullptr) != 0) {
          SDL_FreeSurface(out.pixels);
          out.pixels = nullptr;
        }
      }
    }
    if (scratch) SDL_FreeSurface(scratch);
    if (!out.pixels) {
      if (!fits && drawn) log::debug("a turned picture reached past its scratch target; it is turned every frame");
      return false;
    }
    out.dx = box.x - x0;
    out.dy = box.y - y0;
    // Tinted and blended by the very blit SDL ends its turn with, so no pixel changes.
    SDL_SetSurfaceColorMod(out.pixels, k.tint >> 24, (k.tint >> 16) & 0xff, (k.tint >> 8) & 0xff);
    SDL_SetSurfaceAlphaMod(out.pixels, k.tint & 0xff);
    SDL_SetSurfaceBlendMode(out.pixels, SDL_BLENDMODE_BLEND);
    return true;
  }

  // The smallest rectangle holding every pixel of `s` that is not fully transparent (those
  // blend to nothing); false when none, or when one touches the edge (the target was small).
  static bool coveredBox(SDL_Surface* s, SDL_Rect& box) {
    const Uint32 amask = s->format->Amask;
    int left = s->w, top = s->h, right = -1, bottom = -1;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x)
        if (row[x] & amask) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    }
    if (right < 0 || left == 0 || top == 0 || right == s->w - 1 || bottom == s->h - 1) return false;
    box = {left, top, right - left + 1, bottom - top + 1};
    return true;
  }

  // A texture of a copy's pixels (static unless asked otherwise); null when none can be made.
  SDL_Texture* textureOf(SDL_Renderer* renderer, SDL_Surface* pixels, int access = SDL_TEXTUREACCESS_STATIC) {
    SDL_Texture* t = SDL_CreateTexture(renderer, textureFormat_, access, pixels->w, pixels->h);
    if (!t) return nullptr;
    bool locked = SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) == 0;
    int rc = SDL_UpdateTexture(t, nullptr, pixels->pixels, pixels->pitch);
    if (locked) SDL_UnlockSurface(pixels);
    if (rc != 0) {
      SDL_DestroyTexture(t);
      return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
  }

  // A text's picture. On the software path it is kept like a sprite's, so that a label drawn
  // in one colour frame after frame is copied from a copy in that colour, not tinted anew.
  static std::shared_ptr<void> textTexture(void* self, SDL_Surface* surface) {
    auto* video = static_cast<SdlVideo*>(self);
    if (!video->prescale_) return textureFromSurface(self, surface);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, video->textureFormat_, 0);
    if (!converted) throw sdlError("a text could not be converted for the renderer");
    return video->spriteTexture(converted, fullyOpaque(converted));
  }

  static std::shared_ptr<void> textureFromSurface(void* self, SDL_Surface* surface) {
    auto* video = static_cast<SdlVideo*>(self);
    SDL_Texture* t = SDL_CreateTextureFromSurface(video->renderer_, surface);
    if (!t) throw sdlError("a texture could not be made");
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    auto handle = std::make_shared<SdlTexture>();
    handle->texture = t;
    handle->owner = video->alive_;
    SDL_QueryTexture(t, nullptr, nullptr, &handle->width, &handle->height);
    handle->opaque = fullyOpaque(surface);
    return handle;
  }

  // The texture when it belongs to this live device; null for stale handles.
  SdlTexture* own(const std::shared_ptr<void>& texture) const {
    auto* h = static_cast<SdlTexture*>(texture.get());
    if (!h || h->owner.expired() || h->owner.lock() != alive_) return nullptr;
    return h;
  }

  VideoOptions options_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::shared_ptr<char> alive_;
  bool software_ = false;
  bool prescale_ = false;
  Uint32 textureFormat_ = SDL_PIXELFORMAT_ABGR8888;
  long frame_ = 0;  // frames cleared so far
  // Offscreen: the frame's draws held until it ends, and what the target shows.
  bool framePending_ = false;
  Uint32 frameClear_ = 0, shownClear_ = 0;
  std::vector<FrameDraw> frameDraws_, shownDraws_;
  bool shownValid_ = false;
  // While a frame ends: its changed regions, the ones the current draw touches, and whether
  // the current draw is drawn or only looked after.
  struct Region {
    SDL_Rect rect;
    bool clearOwed;
  };
  std::vector<Region> regions_;
  std::vector<std::size_t> drawInto_;
  bool finishing_ = false;
  bool painting_ = true;  // false: the draw's copies are looked after, nothing is drawn
  bool noting_ = true;    // false: the draw uses the copies it has, as looked after earlier this frame
  long copiesChanged_ = 0;  // copies made, or given up on, so far
  std::vector<Uint32> stretched_;  // offscreen: a picture stretched for this draw only
  std::shared_ptr<void> white_, dot_;
  std::unique_ptr<SdlTextCache> text_;
  std::unique_ptr<ImageDecoder> decoder_;
  // Every window sprite handed out, to make again after a reset (expired ones are swept).
  std::vector<std::weak_ptr<SdlTexture>> sprites_;
  std::size_t spritesAlive_ = 0;
  std::atomic<bool> resetWanted_{false};
};

}  // namespace

std::unique_ptr<VideoDevice> createSdlVideo(const VideoOptions& options) { return std::make_unique<SdlVideo>(options); }

std::unique_ptr<VideoDevice> openSdlVideo(const VideoOptions& options) {
  VideoOptions o = options;
  if (!o.headless) {
    try {
      return createSdlVideo(o);
    } catch (const std::exception& e) {
      // A machine with no display still runs the game (and its screenshots) offscreen.
      log::error(std::string("no window could be opened (") + e.what() + "); drawing offscreen instead");
      o.headless = true;
    }
  }
  return std::make_unique<OnDemandVideoDevice>(createSdlVideo(o), o.drawEvery);
}

}  // namespace sg
