/*
 * Builds a complete PNG file in a string: signature, header, one IDAT chunk and the end mark. The
 * pixels lose their alpha, then each row is filtered in five ways and the most promising result is
 * kept behind its filter number. Only when all rows are gathered are they compressed, as a single
 * stream. The size checks come first because the loops after them index the buffer unchecked.
 */
#include "engine/render/png_encoder.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#if SG_HAVE_LIBDEFLATE
#include <libdeflate.h>
#else
#include <zlib.h>
#endif

namespace sg {

namespace {

std::uint32_t crc(const std::uint8_t* data, std::size_t n, std::uint32_t start = 0) {
#if SG_HAVE_LIBDEFLATE
  return libdeflate_crc32(start, data, n);
#else
  return static_cast<std::uint32_t>(::crc32(start, data, static_cast<uInt>(n)));
#endif
}

// Reserves the library's worst-case size, compresses into it and then cuts the string to the bytes
// really written; the unused tail must not reach the chunk, whose length is taken from the string.
std::string zlibStream(const std::vector<std::uint8_t>& raw) {
#if SG_HAVE_LIBDEFLATE
  std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> c(libdeflate_alloc_compressor(12),
                                                                             libdeflate_free_compressor);
  if (!c) throw std::runtime_error("no memory to compress a picture");
  std::string out(libdeflate_zlib_compress_bound(c.get(), raw.size()), '\0');
  std::size_t n = libdeflate_zlib_compress(c.get(), raw.data(), raw.size(), out.data(), out.size());
  if (n == 0) throw std::runtime_error("a picture could not be compressed");
  out.resize(n);
  return out;
#else
  uLongf n = compressBound(static_cast<uLong>(raw.size()));
  std::string out(n, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &n, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
    throw std::runtime_error("a picture could not be compressed");
  out.resize(n);
  return out;
#endif
}

// Writes the highest byte first, as PNG numbers are stored: 258 becomes 0, 0, 1, 2.
void put32(std::string& s, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xff));
}

// The length counts the data alone, while the CRC covers the type and the data but not the length.
void chunk(std::string& png, const char type[4], const std::string& data) {
  put32(png, static_cast<std::uint32_t>(data.size()));
  std::string body(type, 4);
  body += data;
  png += body;
  put32(png, crc(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
}

// Must choose as the decoder does, ties included (a, then b, then c), or the picture would not
// restore to the same bytes.
std::uint8_t paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

}  // namespace

std::string encodePng(const Pixels& pixels) {
  const int w = pixels.width, h = pixels.height;
  if (w <= 0 || h <= 0) throw std::invalid_argument("a picture of no pixels cannot be a PNG");
  if (pixels.rgba.size() != static_cast<std::size_t>(w) * h * 4)
    throw std::invalid_argument("the picture's pixels do not match its size");
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  std::vector<std::uint8_t> rgb(stride * h);
  for (std::size_t i = 0, n = static_cast<std::size_t>(w) * h; i < n; ++i)
    for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = pixels.rgba[i * 4 + k];

  // Each row takes the filter whose output has the smallest sum of signed bytes (the usual guess).
  std::vector<std::uint8_t> raw;
  raw.reserve((stride + 1) * h);
  // The index is the PNG filter number (none, left, up, average, Paeth) and is written to the file
  // as such, so the order is fixed.
  std::array<std::vector<std::uint8_t>, 5> trial;
  for (auto& t : trial) t.resize(stride);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = &rgb[y * stride];
    const std::uint8_t* up = y > 0 ? &rgb[(y - 1) * stride] : nullptr;
    for (std::size_t x = 0; x < stride; ++x) {
      // Neighbours come from the unfiltered pixels, which are what a decoder has restored by then.
      // Three bytes back is the same channel of the pixel to the left.
      int a = x >= 3 ? row[x - 3] : 0, b = up ? up[x] : 0, c = (up && x >= 3) ? up[x - 3] : 0;
      trial[0][x] = row[x];
      trial[1][x] = static_cast<std::uint8_t>(row[x] - a);
      trial[2][x] = static_cast<std::uint8_t>(row[x] - b);
      trial[3][x] = static_cast<std::uint8_t>(row[x] - (a + b) / 2);
      trial[4][x] = static_cast<std::uint8_t>(row[x] - paeth(a, b, c));
    }
    int best = 0;
    long bestSum = -1;
    for (int f = 0; f < 5; ++f) {
      long sum = 0;
      // Bytes count by their distance from 0 either way: 255 stands for -1 and adds 1, so small
      // steps down cost as little as small steps up.
      for (std::uint8_t v : trial[f]) sum += v < 128 ? v : 256 - v;
      // A bestSum of -1 means nothing was tried yet; on a tie the lower filter number stays.
      if (bestSum < 0 || sum < bestSum) bestSum = sum, best = f;
    }
    raw.push_back(static_cast<std::uint8_t>(best));
    raw.insert(raw.end(), trial[best].begin(), trial[best].end());
  }

  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  put32(header, static_cast<std::uint32_t>(w));
  put32(header, static_cast<std::uint32_t>(h));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, adaptive filters, no interlace
  // A PNG starts with IHDR and ends with IEND, so the order of these calls matters.
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", zlibStream(raw));
  chunk(png, "IEND", "");
  return png;
}

}  // namespace sg
