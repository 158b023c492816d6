/*
 * Writes the index of a test's content folder: a header line, then the relative path of each
 * regular file in sorted order.
 */
#include "tests/unit/support/content_index_writer.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/content_index.h"

namespace sg::test {

void writeContentIndex(const std::filesystem::path& root) {
  std::filesystem::create_directories(root);
  std::vector<std::string> files;
  // Leaves out an index from an earlier call, so a second call does not list the index itself.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().filename() != ContentIndex::kFileName)
      files.push_back(entry.path().lexically_relative(root).generic_string());
  std::sort(files.begin(), files.end());
  std::ofstream out(root / ContentIndex::kFileName, std::ios::binary | std::ios::trunc);
  out << ContentIndex::kHeader << '\n';
  for (const auto& f : files) out << f << '\n';
}

}  // namespace sg::test
