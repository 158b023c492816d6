/*
 * Keeps one PNG per vehicle in the data folder and, apart from it, a finished flag per vehicle in
 * the store. savePhoto scales and encodes the picture, writes it to a part file and renames that
 * over the old photo; loadPhoto reads it back as a sprite. savePhoto hands its caller the reason
 * for a failure as text, while loadPhoto answers null.
 */
#include "game/garage/photo_album.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/app/private_files.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/render/picture_ops.h"
#include "engine/render/png_encoder.h"
#include "engine/render/render_system.h"
#include "engine/store/store.h"
#include "game/garage/garage_keys.h"

namespace sg::garage {

namespace {

// Empty in normal play. While it is set, savePhoto sends its bytes here and returns before the
// part file and the rename.
std::filesystem::path gThrough;

// Writes all of `bytes` to a new file and syncs it; why not, or nothing.
std::optional<std::string> writeSynced(const std::filesystem::path& file, const std::string& bytes, bool truncate) {
  // Without truncate there is no O_CREAT, so the target must already exist, as a device does; the
  // mode 0600 counts only when the file is created.
  int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | (truncate ? O_CREAT | O_TRUNC : 0), 0600);
  if (fd < 0) return std::string(std::strerror(errno));
  if (truncate) keepPrivate(fd, true);  // the family's photo: its owner's alone, whatever the umask
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A signal came before any byte was written: the same piece is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The reason is read before close, which may change errno.
      std::string why = n < 0 ? std::strerror(errno) : "nothing written";
      ::close(fd);
      return why;
    }
    // write may take fewer bytes than it was offered, so the next turn goes on from what was
    // accepted.
    done += static_cast<std::size_t>(n);
  }
  std::optional<std::string> why;
  if (::fsync(fd) != 0 && errno != EINVAL) why = std::strerror(errno);  // a device may not sync
  // close can still report a failed write; a reason from fsync came first and is kept.
  if (::close(fd) != 0 && !why) why = std::strerror(errno);
  return why;
}

}  // namespace

void writePhotosThrough(std::filesystem::path device) { gThrough = std::move(device); }

std::filesystem::path photoFile(std::string_view vehicle) {
  Engine& engine = Engine::get();
  // A valid name holds only a-z, 0-9 and _, so it has no slash or dot that could lead out of the
  // photos folder.
  if (engine.options().dataDir.empty() || !isVehicleName(vehicle)) return {};
  return engine.options().dataDir / "photos" / (std::string(vehicle) + ".png");
}

std::optional<std::string> savePhoto(std::string_view vehicle, const Pixels& picture) {
  const std::filesystem::path file = photoFile(vehicle);
  if (file.empty()) return std::string("there is no data folder to keep photos in");
  std::string png;
  try {
    png = encodePng(scaledTo(picture, kPhotoWidth, kPhotoHeight));
  } catch (const std::exception& e) {
    return std::string("the photo could not be made: ") + e.what();
  }
  std::error_code ec;
  createPrivateFolders(file.parent_path(), ec);
  if (ec) return "the folder " + file.parent_path().string() + " cannot be made: " + ec.message();
  if (!gThrough.empty()) {
    if (auto why = writeSynced(gThrough, png, false)) return "writing " + file.string() + ": " + *why;
    return std::nullopt;
  }
  // The part file lies beside the photo, so the rename stays within one folder and swaps the old
  // photo for the new in one step. It comes after the sync, so the photo's name is not given to
  // bytes still waiting to be written.
  const std::filesystem::path part = file.string() + ".part";
  if (auto why = writeSynced(part, png, true)) {
    std::filesystem::remove(part, ec);
    return "writing " + file.string() + ": " + *why;
  }
  std::filesystem::rename(part, file, ec);
  if (ec) {
    std::filesystem::remove(part, ec);
    return "writing " + file.string() + ": " + ec.message();
  }
  // Without its size: the same round on another screen takes the same photo, a few bytes apart.
  log::info("garage: photo of " + std::string(vehicle) + " saved");
  return std::nullopt;
}

std::shared_ptr<Sprite> loadPhoto(std::string_view vehicle) {
  const std::filesystem::path file = photoFile(vehicle);
  std::error_code ec;
  // With the error code given, a path that cannot be examined counts as no photo instead of
  // throwing.
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return nullptr;
  RenderSystem* render = RenderSystem::current();
  if (!render) return nullptr;
  try {
    return render->device().loadSprite(file);
  } catch (const std::exception& e) {
    log::error("garage: the photo " + file.string() + " cannot be shown: " + e.what());
    return nullptr;
  }
}

void forgetPhotos() {
  Engine& engine = Engine::get();
  if (engine.options().dataDir.empty()) return;
  const std::filesystem::path folder = engine.options().dataDir / "photos";
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    // A part file left by an interrupted save ends in .part (bus.png.part), so it goes too; files
    // with other endings stay.
    if (entry.path().extension() != ".png" && entry.path().extension() != ".part") continue;
    std::error_code gone;
    // remove also answers false when the file was already gone, which sets no error and is not
    // logged.
    if (!std::filesystem::remove(entry.path(), gone) && gone)
      log::error("garage: the photo " + entry.path().string() + " could not be removed: " + gone.message());
  }
}

bool finished(const Store& store, std::string_view vehicle) { return store.getInt(finishedKey(vehicle)) == 1; }

void markFinished(Store& store, std::string_view vehicle) { store.setInt(finishedKey(vehicle), 1); }

}  // namespace sg::garage
