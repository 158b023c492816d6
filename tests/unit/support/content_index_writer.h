// content_index_writer.h — writes `<root>/content.index` for a content folder a test made, as
// the build does for the built art and sounds, so the engine finds what the test put there.
#pragma once

#include <filesystem>

namespace sg::test {

void writeContentIndex(const std::filesystem::path& root);

}  // namespace sg::test
