/*
 * Turns a root's index text into a list of file names, in the order written, plus a set for
 * lookup. read() fetches the text and hands it to parse(), which wants the header first and then
 * passes one name per line through badName(). The first bad line throws, so a caller never gets a
 * partly filled index.
 */
#include "engine/core/content_index.h"

#include <optional>
#include <stdexcept>

#include "engine/core/content_reader.h"

namespace sg {

namespace {

// A name the index may hold: relative, forward slashes, no way out of the root.
std::optional<std::string> badName(std::string_view name) {
  if (name.empty()) return "an empty name";
  if (name.front() == '/') return "an absolute name";
  if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos)
    return "a name with a NUL or a backslash";
  // A dot part counts only as a whole path part: `a/../b` is refused through `/../`, while `a../b`
  // passes.
  for (std::string_view part : {std::string_view("../"), std::string_view("./")})
    if (name.starts_with(part) || name.find(std::string("/") + std::string(part)) != std::string_view::npos)
      return "a name with `.` or `..` in it";
  // These endings have no slash after the dots, so the loop above misses `art/..`.
  if (name == ".." || name.ends_with("/..") || name.ends_with("/.") || name.ends_with("/")) return "a name that is no file";
  return std::nullopt;
}

}  // namespace

ContentIndex ContentIndex::read(const std::filesystem::path& root) {
  std::filesystem::path file = root / kFileName;
  std::optional<std::string> text;
  try {
    text = readContent(file);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error("content index " + std::string(e.what()));
  }
  if (!text)
    throw std::runtime_error("content index " + file.string() +
                             " is missing: the build writes it beside the built art and sounds (cmake --build)");
  return parse(*text, file.string());
}

bool ContentIndex::hasIndex(const std::filesystem::path& root) {
  // With an empty root the joined path would be the bare file name, looked up wherever relative
  // names lead.
  return !root.empty() && ContentFile::open(root / kFileName).has_value();
}

ContentIndex ContentIndex::parse(std::string_view text, const std::string& label) {
  ContentIndex index;
  std::size_t lineNumber = 0;
  bool headerSeen = false;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // npos + 1 wraps to 0, so without this test a last line lacking its newline would be read
    // again forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto damaged = [&](const std::string& why) {
      return std::runtime_error("content index " + label + " is damaged: line " + std::to_string(lineNumber) + ": " + why);
    };
    if (!headerSeen) {
      if (line != kHeader) throw damaged("expected `" + std::string(kHeader) + "`");
      headerSeen = true;
      continue;
    }
    if (line.empty()) continue;
    if (auto why = badName(line)) throw damaged(*why);
    std::string name(line);
    if (!index.known_.insert(name).second) throw damaged("`" + name + "` is listed twice");
    index.files_.push_back(std::move(name));
  }
  if (!headerSeen) throw std::runtime_error("content index " + label + " is damaged: it is empty");
  return index;
}

}  // namespace sg
