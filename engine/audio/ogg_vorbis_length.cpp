/*
 * Works out how long an Ogg Vorbis file plays without decoding it: the sample position on the last
 * page divided by the rate in the identification header. The whole file is read into memory for
 * this, while isOggFile looks at just the first four bytes. A file that gives no usable length
 * raises a runtime_error with the reason; isOggFile answers false instead.
 */
#include "engine/audio/ogg_vorbis_length.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/content_reader.h"

namespace sg {

namespace {

constexpr std::string_view kCapture = "OggS";
constexpr std::string_view kIdentification = "\x01vorbis";
constexpr std::size_t kGranuleAt = 6;      // in a page header, after the capture pattern, version, flags
constexpr std::size_t kRateAt = 12;        // in the identification packet
constexpr std::size_t kPageHeader = 27;

std::uint64_t littleEndian(const std::string& bytes, std::size_t at, int count) {
  std::uint64_t v = 0;
  // Goes from the highest byte down, so 44 AC 00 00 gives 44100. The cast keeps bytes from 0x80 up
  // from turning negative.
  for (int i = count - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
  return v;
}

std::runtime_error bad(const std::filesystem::path& file, const std::string& why) {
  return std::runtime_error("cannot read " + file.string() + " as Ogg Vorbis: " + why);
}

}  // namespace

bool isOggFile(const std::filesystem::path& file) {
  std::optional<ContentFile> in = ContentFile::open(file);
  char head[4] = {};
  try {
    return in && in->read(head, 4) == 4 && std::string_view(head, 4) == kCapture;
  } catch (const std::runtime_error&) {
    return false;
  }
}

double oggVorbisLength(const std::filesystem::path& file) {
  std::optional<std::string> read;
  try {
    read = readContent(file);
  } catch (const std::runtime_error& e) {
    throw bad(file, e.what());
  }
  if (!read) throw bad(file, "it cannot be opened");
  const std::string& bytes = *read;
  if (!bytes.starts_with(kCapture)) throw bad(file, "it does not start with an Ogg page");
  std::size_t id = bytes.find(kIdentification);
  if (id == std::string::npos || id + kRateAt + 4 > bytes.size()) throw bad(file, "it has no Vorbis identification header");
  std::uint64_t rate = littleEndian(bytes, id + kRateAt, 4);
  if (rate == 0) throw bad(file, "its sample rate is 0");
  std::size_t last = bytes.rfind(kCapture);
  // The only page found is the first one, which holds the header.
  if (last == 0) throw bad(file, "it has headers but no audio pages");
  // The sample position takes bytes 6 to 13 of the page header, so this check also keeps the read
  // below in range.
  if (last + kPageHeader > bytes.size()) throw bad(file, "its last page is cut short");
  std::uint64_t samples = littleEndian(bytes, last + kGranuleAt, 8);
  // All bits set is Ogg's mark for a page on which no packet ends.
  if (samples == ~std::uint64_t{0}) throw bad(file, "its last page has no sample position");
  // For example, 441000 samples at 44100 a second give 10 seconds.
  return static_cast<double>(samples) / static_cast<double>(rate);
}

}  // namespace sg
