/*
 * Turns strings into textures for drawing and reuses them from frame to frame. A request goes
 * through SdlTextCache::get, which on a miss takes a font of the wanted size, renders a surface
 * and hands it to the device's callback. The font file is located at the first miss, not at
 * construction, so a missing font throws from get. endFrame advances the frame counter that get
 * stamps on entries, and drops the stale ones.
 */
#include "engine/core/asset_library.h"
#include "engine/backends/sdl/content_rwops.h"
#include "engine/backends/sdl/sdl_video_text.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <stdexcept>

namespace sg {

namespace {
const char* const kFontFiles[] = {"Comfortaa-Bold.ttf", "Comfortaa-Regular.ttf"};
}

std::vector<std::filesystem::path> fontSearchFolders() {
  // A font shipped with the content first (a phone's package has no system fonts of ours).
  std::vector<std::filesystem::path> folders;
  for (const auto& root : AssetLibrary::instance().roots()) folders.push_back(root / "fonts");
  for (const char* system : {"/usr/share/fonts/truetype/comfortaa", "/usr/share/fonts/truetype", "/usr/share/fonts",
                             "/usr/local/share/fonts"})
    folders.emplace_back(system);
  if (const char* home = std::getenv("HOME"); home && *home) {
    folders.push_back(std::filesystem::path(home) / ".local/share/fonts");
    folders.push_back(std::filesystem::path(home) / ".fonts");
  }
  return folders;
}

std::filesystem::path findComfortaa() {
  // Tried by opening, as all content is: a phone's package can be opened but not asked about.
  for (const auto& folder : fontSearchFolders()) {
    // The folder outranks the weight: a Regular file in an earlier folder wins over a Bold one in
    // a later folder.
    for (const char* name : kFontFiles) {
      if (ContentFile::open(folder / name)) return folder / name;
      // Some packages put the font one folder deeper (truetype/comfortaa/...).
      if (ContentFile::open(folder / "comfortaa" / name)) return folder / "comfortaa" / name;
    }
  }
  std::string searched;
  for (const auto& folder : fontSearchFolders()) searched += (searched.empty() ? "" : ", ") + folder.string();
  throw std::runtime_error("the Comfortaa font (Comfortaa-Bold.ttf) was not found in " + searched +
                           "; install Debian's fonts-comfortaa");
}

SdlTextCache::SdlTextCache(void* device, MakeTexture makeTexture) : device_(device), makeTexture_(makeTexture) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

// Fonts must be closed before TTF_Quit, which shuts down the library they belong to.
SdlTextCache::~SdlTextCache() {
  entries_.clear();
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  TTF_Quit();
}

TTF_Font* SdlTextCache::font(int pixelSize) {
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  // The path is kept once found, so later sizes skip the search; if the search throws, it stays
  // empty and the next call searches again.
  if (fontFile_.empty()) fontFile_ = findComfortaa();
  // The 1 hands the stream to SDL_ttf, which closes it along with the font.
  TTF_Font* f = TTF_OpenFontRW(openContentRW(fontFile_), 1, pixelSize);
  if (!f) throw std::runtime_error("font " + fontFile_.string() + " could not be opened: " + TTF_GetError());
  fonts_[pixelSize] = f;
  return f;
}

TextImage SdlTextCache::get(const std::string& utf8, int pixelSize, int wrapWidth, TextAlign align) {
  if (utf8.empty() || pixelSize <= 0) return {};
  auto key = std::make_tuple(utf8, pixelSize, wrapWidth, static_cast<int>(align));
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.image;
  }
  TTF_Font* f = font(pixelSize);
  // Alignment is a setting of the font, which all texts of this size share, so it is set again
  // before each rendering.
  TTF_SetFontWrappedAlign(f, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                             : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                          : TTF_WRAPPED_ALIGN_RIGHT);
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), white, wrapWidth > 0 ? wrapWidth : 0);
  if (!surface) throw std::runtime_error("text \"" + utf8 + "\" could not be rendered: " + TTF_GetError());
  TextImage image{makeTexture_(device_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  entries_[key] = {image, frame_};
  return image;
}

void SdlTextCache::endFrame(int keepFrames) {
  ++frame_;
  // With keepFrames at 120, an entry last used at frame 10 survives frame 130 (120 is not more
  // than 120) and goes at 131.
  for (auto it = entries_.begin(); it != entries_.end();)
    it = (frame_ - it->second.lastUsed > keepFrames) ? entries_.erase(it) : std::next(it);
}

}  // namespace sg
