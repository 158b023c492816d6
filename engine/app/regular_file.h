// regular_file.h — appending to a file the game writes (events, records) without ever
// waiting on it: a pipe, a device or a folder where the file should be is refused at once.
// The file is its owner's alone (private_files.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sg {

// Appends `bytes` to `file`, creating it when missing. Returns why it could not, or nothing.
std::optional<std::string> appendToRegularFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace sg
