// content_rwops.h — a content file as the SDL loaders take it (IMG_Load_RW, Mix_LoadWAV_RW,
// TTF_OpenFontRW...): opened by the one content reader. Null when it cannot be opened, with
// SDL's error set to say so.
#pragma once

#include <SDL_rwops.h>

#include <filesystem>

#include "engine/core/content_reader.h"

namespace sg {

inline SDL_RWops* openContentRW(const std::filesystem::path& file) {
  std::optional<ContentFile> in = ContentFile::open(file);
  if (!in) {
    SDL_SetError("%s cannot be opened", file.c_str());
    return nullptr;
  }
  return static_cast<SDL_RWops*>(in->release());
}

}  // namespace sg
