/*
 * Turns the bytes of a PNG into RGBA pixels in two passes. The first walks the chunks, checks each
 * CRC, takes the size and channel count from IHDR and gathers the IDAT data until IEND. The second
 * inflates that data and undoes the row filters from the top down, since a row can depend on the
 * restored row above it. Whatever does not fit the supported form throws, so no half-read picture
 * is returned.
 */
#include "engine/render/png_decoder.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#if SG_HAVE_LIBDEFLATE
#include <libdeflate.h>
#else
#include <zlib.h>
#endif

namespace sg {

namespace {

// Reads a big-endian number. Going through unsigned char matters: a signed byte such as 0x89 would
// otherwise extend its sign over the higher bits.
std::uint32_t be32(std::string_view s, std::size_t at) {
  if (at + 4 > s.size()) throw std::runtime_error("the PNG ends inside a chunk");
  auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

std::uint32_t crc(std::string_view s) {
#if SG_HAVE_LIBDEFLATE
  return libdeflate_crc32(0, s.data(), s.size());
#else
  return static_cast<std::uint32_t>(::crc32(0, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
#endif
}

// The size is known from the header, so the buffer is made once. Longer data fails in the library
// and shorter data fails the comparison with got; both throw.
std::vector<std::uint8_t> inflate(const std::string& z, std::size_t expected) {
  std::vector<std::uint8_t> out(expected);
#if SG_HAVE_LIBDEFLATE
  std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> d(libdeflate_alloc_decompressor(),
                                                                                 libdeflate_free_decompressor);
  std::size_t got = 0;
  if (!d || libdeflate_zlib_decompress(d.get(), z.data(), z.size(), out.data(), out.size(), &got) != LIBDEFLATE_SUCCESS ||
      got != expected)
    throw std::runtime_error("the PNG's pixel data does not inflate to its size");
#else
  uLongf got = static_cast<uLongf>(expected);
  if (uncompress(out.data(), &got, reinterpret_cast<const Bytef*>(z.data()), static_cast<uLong>(z.size())) != Z_OK ||
      got != expected)
    throw std::runtime_error("the PNG's pixel data does not inflate to its size");
#endif
  return out;
}

}  // namespace

Pixels decodePng(std::string_view bytes) {
  if (bytes.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8)) throw std::runtime_error("not a PNG file");
  std::size_t at = 8;
  std::uint32_t width = 0, height = 0;
  int channels = 0;
  std::string idat;
  bool ended = false;
  while (!ended) {
    const std::uint32_t length = be32(bytes, at);
    // A chunk is length, type, data and CRC: 12 bytes around the data. This check comes before the
    // substr and the CRC read, which count on the whole chunk being there.
    if (at + 12 + static_cast<std::size_t>(length) > bytes.size()) throw std::runtime_error("the PNG ends inside a chunk");
    std::string_view typed = bytes.substr(at + 4, 4 + length);
    if (be32(bytes, at + 8 + length) != crc(typed))
      throw std::runtime_error("the PNG's " + std::string(typed.substr(0, 4)) + " chunk fails its CRC");
    std::string_view type = typed.substr(0, 4), data = typed.substr(4);
    if (type == "IHDR") {
      if (length != 13) throw std::runtime_error("the PNG's header is not 13 bytes");
      width = be32(data, 0);
      height = be32(data, 4);
      const int depth = static_cast<unsigned char>(data[8]), colour = static_cast<unsigned char>(data[9]);
      if (depth != 8 || (colour != 2 && colour != 6) || data[12] != 0)
        throw std::runtime_error("the PNG is not 8-bit RGB or RGBA without interlacing");
      channels = colour == 2 ? 3 : 4;
      // The limit keeps both sides within int and the inflated size near 1 GiB at most, so a
      // damaged header cannot ask for more.
      if (width == 0 || height == 0 || width > 16384 || height > 16384) throw std::runtime_error("the PNG's size is out of range");
    } else if (type == "IDAT") {
      // One deflate stream may be split over several IDAT chunks at any byte, so the parts are
      // joined before inflating.
      idat.append(data);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
  }
  // Channels stays 0 until a header has been accepted, so it doubles as the "header seen" flag.
  if (channels == 0) throw std::runtime_error("the PNG has no header");
  const std::size_t stride = static_cast<std::size_t>(width) * channels;
  // Each row has one filter byte in front of it: 2x2 RGB has a stride of 6 and inflates to 14
  // bytes.
  std::vector<std::uint8_t> raw = inflate(idat, (stride + 1) * height);
  Pixels out;
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  // The row above the first counts as zeros, which is why prev starts cleared.
  std::vector<std::uint8_t> row(stride), prev(stride, 0);
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t filter = raw[y * (stride + 1)];
    const std::uint8_t* in = &raw[y * (stride + 1) + 1];
    for (std::size_t x = 0; x < stride; ++x) {
      // The neighbours are restored bytes of the same channel: a to the left, b above, c above
      // left. Left of the first pixel they count as 0.
      const int a = x >= static_cast<std::size_t>(channels) ? row[x - channels] : 0, b = prev[x],
                c = x >= static_cast<std::size_t>(channels) ? prev[x - channels] : 0;
      int p = 0;
      switch (filter) {
        case 0: p = 0; break;
        case 1: p = a; break;
        case 2: p = b; break;
        case 3: p = (a + b) / 2; break;
        case 4: {
          // Picks the neighbour closest to a + b - c, ties going to a, then b. With a 10, b 20, c
          // 12 the target is 18 and b wins.
          int q = a + b - c, pa = std::abs(q - a), pb = std::abs(q - b), pc = std::abs(q - c);
          p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
        default: throw std::runtime_error("the PNG has a row with an unknown filter");
      }
      // The sum wraps at 256, as the filters require: 250 + 10 gives 4.
      row[x] = static_cast<std::uint8_t>(in[x] + p);
    }
    for (std::uint32_t x = 0; x < width; ++x)
      for (int k = 0; k < 4; ++k)
        out.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + k] = k < channels ? row[x * channels + k] : 255;
    prev.swap(row);
  }
  return out;
}

}  // namespace sg
