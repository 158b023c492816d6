// sdl_video_text.h — texts for the SDL video backend: finds the Comfortaa font in the usual
// font folders, keeps one TTF_Font per pixel size and a cache of rendered strings (textures)
// that forgets strings not drawn for a while.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/video_device.h"

typedef struct _TTF_Font TTF_Font;

namespace sg {

// The folders searched for the font, in order, and the files tried in each.
std::vector<std::filesystem::path> fontSearchFolders();
// The first Comfortaa file found; throws naming every folder searched.
std::filesystem::path findComfortaa();

class SdlTextCache {
 public:
  // `makeTexture` turns a rendered surface into a texture handle of the device.
  using MakeTexture = std::shared_ptr<void> (*)(void* device, SDL_Surface* surface);
  SdlTextCache(void* device, MakeTexture makeTexture);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  TextImage get(const std::string& utf8, int pixelSize, int wrapWidth, TextAlign align);
  // Called once a frame: strings unused for this many frames are released.
  void endFrame(int keepFrames = 120);
  std::size_t size() const { return entries_.size(); }

 private:
  TTF_Font* font(int pixelSize);

  struct Entry {
    TextImage image;
    long lastUsed = 0;
  };
  void* device_;
  MakeTexture makeTexture_;
  std::filesystem::path fontFile_;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, int, int>, Entry> entries_;
  long frame_ = 0;
};

}  // namespace sg
