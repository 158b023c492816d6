// photo_album.h — the photo of each finished vehicle: a small PNG, the latest only, at
// <data-dir>/photos/<vehicle>.png. It is written whole or not at all (a part file, synced,
// then renamed over the old one), and a disk that refuses it costs only the photo: that the
// vehicle is finished is a store key of its own, written either way.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/sprite.h"
#include "engine/render/video_device.h"

namespace sg {
class Store;
}

namespace sg::garage {

// A photo's size in pixels, whatever the screen it was taken on.
inline constexpr int kPhotoWidth = 360;
inline constexpr int kPhotoHeight = 240;

// Empty when the game keeps no data folder (or the name could name another file).
std::filesystem::path photoFile(std::string_view vehicle);
// Scales the picture to the photo's size, encodes and writes it. Why it could not, or nothing.
std::optional<std::string> savePhoto(std::string_view vehicle, const Pixels& picture);
// The saved photo as a picture to draw, or null (missing, unreadable: logged).
std::shared_ptr<Sprite> loadPhoto(std::string_view vehicle);

// Removes every saved photo (starting again); what cannot be removed is logged.
void forgetPhotos();

bool finished(const Store& store, std::string_view vehicle);
void markFinished(Store& store, std::string_view vehicle);

// For tests of a refusing disk: photo bytes go to this file instead (/dev/full answers every
// write with "no space left"), the photo's own file is left as it was. Empty: the real place.
void writePhotosThrough(std::filesystem::path device);

}  // namespace sg::garage
