// private_files.h — the data folder is the family's: the game makes it, and every file in it,
// for its owner alone, whatever the process's umask. A folder the game creates is 0700; a
// file it creates is 0600; files already there lose any group and other permissions (a
// read-only file stays read-only).
#pragma once

#include <filesystem>
#include <system_error>

namespace sg {

// Creates `folder` and any missing parents, each created one 0700; folders that exist keep
// their mode (a data folder given on the command line may be anyone's, /tmp say).
void createPrivateFolders(const std::filesystem::path& folder, std::error_code& ec);
// `justMade`: the game has just created the file, so it gets exactly 0600. Missing files,
// links and anything that is not a regular file are left alone.
void keepPrivate(const std::filesystem::path& file, bool justMade = false);
void keepPrivate(int fd, bool justMade = false);

}  // namespace sg
