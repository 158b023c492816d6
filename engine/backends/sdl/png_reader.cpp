#include "engine/backends/sdl/content_rwops.h"
#include "engine/backends/sdl/png_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#if SG_HAVE_LIBDEFLATE
#include <libdeflate.h>
#else
#include <zlib.h>
#endif

namespace sg {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Larger than any texture a renderer takes; SDL_image says what it makes of such a file.
constexpr std::uint32_t kMostPixelsAcross = 16384;

std::uint32_t bigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint32_t crc32Of(const std::uint8_t* p, std::size_t n) {
#if SG_HAVE_LIBDEFLATE
  return libdeflate_crc32(0, p, n);
#else
  return static_cast<std::uint32_t>(crc32(0, p, static_cast<uInt>(n)));
#endif
}

// The whole zlib stream into exactly `size` bytes; false when it is damaged or of another size.
bool inflateAll(const std::vector<std::uint8_t>& in, std::uint8_t* out, std::size_t size) {
#if SG_HAVE_LIBDEFLATE
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  if (!d) return false;
  std::size_t made = 0;
  libdeflate_result r = libdeflate_zlib_decompress(d, in.data(), in.size(), out, size, &made);
  libdeflate_free_decompressor(d);
  return r == LIBDEFLATE_SUCCESS && made == size;
#else
  uLongf made = static_cast<uLongf>(size);
  return uncompress(out, &made, in.data(), static_cast<uLong>(in.size())) == Z_OK && made == size;
#endif
}

// The two orders the renderers draw from: r, g, b, a in memory offscreen, and b, g, r, a for a
// window's textures on little-endian machines; a fourth byte that is no alpha is written
// opaque. Any other format's pictures go through SDL_image.
enum class ByteOrder { Rgba, Bgra };

std::optional<ByteOrder> byteOrderOf(Uint32 format) {
  int bpp = 0;
  Uint32 r = 0, g = 0, b = 0, a = 0;
  if (SDL_BYTESPERPIXEL(format) != 4 || !SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a)) return std::nullopt;
  // The byte of memory a channel's mask covers, or -1 when it is not one whole byte.
  auto byteOf = [](Uint32 mask) {
    for (int shift = 0; shift < 32; shift += 8)
      if (mask == Uint32{0xff} << shift) return SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 3 - shift / 8;
    return -1;
  };
  if (a != 0 && byteOf(a) != 3) return std::nullopt;
  if (byteOf(g) != 1) return std::nullopt;
  if (byteOf(r) == 0 && byteOf(b) == 2) return ByteOrder::Rgba;
  if (byteOf(r) == 2 && byteOf(b) == 0) return ByteOrder::Bgra;
  return std::nullopt;
}

// Undoes one row's filter in place; `prior` is the row above, already undone (zeros for the
// first). The art build writes only none, sub and up, so those two are kept tight; average
// and Paeth are read all the same.
template <std::size_t Bpp>
void unfilter(std::uint8_t type, std::uint8_t* __restrict row, const std::uint8_t* __restrict prior, std::size_t length) {
  switch (type) {
    case 1: {
      std::uint8_t left[Bpp] = {};
      for (std::size_t x = 0; x < length; x += Bpp)
        for (std::size_t c = 0; c < Bpp; ++c) row[x + c] = left[c] = static_cast<std::uint8_t>(row[x + c] + left[c]);
      break;
    }
    case 2:
      for (std::size_t x = 0; x < length; ++x) row[x] = static_cast<std::uint8_t>(row[x] + prior[x]);
      break;
    case 3:
      for (std::size_t x = 0; x < length; ++x) {
        unsigned left = x >= Bpp ? row[x - Bpp] : 0;
        row[x] = static_cast<std::uint8_t>(row[x] + ((left + prior[x]) >> 1));
      }
      break;
    case 4:
      for (std::size_t x = 0; x < length; ++x) {
        int a = x >= Bpp ? row[x - Bpp] : 0, b = prior[x], c = x >= Bpp ? prior[x - Bpp] : 0;
        int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        row[x] = static_cast<std::uint8_t>(row[x] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
      }
      break;
    default:
      break;
  }
}

// One row of undone pixels into the surface's row; returns the AND of the row's alphas (0xff
// when it has none). The order is known to the compiler, so the loop is a plain shuffle.
template <std::size_t Bpp, int R, int B>
std::uint8_t placeIn(const std::uint8_t* __restrict from, std::uint8_t* __restrict to, std::uint32_t width) {
  std::uint8_t alphaAll = 0xff;
  for (std::uint32_t x = 0; x < width; ++x, from += Bpp, to += 4) {
    std::uint8_t alpha = Bpp == 4 ? from[Bpp - 1] : 0xff;
    to[R] = from[0];
    to[1] = from[1];
    to[B] = from[2];
    to[3] = alpha;
    alphaAll &= alpha;
  }
  return alphaAll;
}

template <std::size_t Bpp>
std::uint8_t place(const std::uint8_t* from, std::uint8_t* to, std::uint32_t width, ByteOrder order) {
  return order == ByteOrder::Rgba ? placeIn<Bpp, 0, 2>(from, to, width) : placeIn<Bpp, 2, 0>(from, to, width);
}

// A palette picture's colours as the surface holds them, with their alphas (opaque where its
// tRNS chunk says nothing), and how many there are: an index at or past that names none.
struct Palette {
  std::uint32_t pixel[256] = {};
  std::uint8_t alpha[256] = {};
  unsigned count = 0;
};

// One row of palette indexes into the surface's row; false when an index names no colour.
bool placeIndexed(const std::uint8_t* __restrict from, std::uint8_t* __restrict to, std::uint32_t width,
                  const Palette& palette, std::uint8_t& alphaAll) {
  unsigned highest = 0;
  std::uint8_t all = 0xff;
  auto* out = reinterpret_cast<std::uint32_t*>(to);
  for (std::uint32_t x = 0; x < width; ++x) {
    const std::uint8_t i = from[x];
    highest = std::max<unsigned>(highest, i);
    out[x] = palette.pixel[i];
    all &= palette.alpha[i];
  }
  alphaAll &= all;
  return highest < palette.count;
}

// The bytes of one row of `width` pixels, `bits` a pixel (a palette picture's may be 1, 2 or 4).
std::size_t rowStride(std::uint32_t width, unsigned bits) { return (std::size_t{width} * bits + 7) / 8; }

// A row of indexes packed `bits` to a byte, high bits first, one to a byte.
void unpack(const std::uint8_t* packed, std::uint8_t* indexes, std::uint32_t width, unsigned bits) {
  const unsigned mask = (1u << bits) - 1, perByte = 8 / bits;
  for (std::uint32_t x = 0; x < width; ++x)
    indexes[x] = static_cast<std::uint8_t>((packed[x / perByte] >> (8 - bits * (x % perByte + 1))) & mask);
}

// Undoes every row and places it; false at a row whose filter is unknown (`badRow` and
// `badFilter` say which). Each row is taken out of `raw` before its pixels are placed, so
// `raw` may lie at the end of the surface's own pixels: a row placed never reaches the rows
// still to come, as long as a surface row is no shorter than a row of `raw`.
template <std::size_t Bpp>
bool undoRows(const std::uint8_t* raw, std::uint32_t width, std::uint32_t height, SDL_Surface* surface,
              ByteOrder order, const Palette* palette, unsigned bits, std::uint8_t& alphaAll, std::uint32_t& badRow,
              std::uint8_t& badFilter) {
  const std::size_t stride = rowStride(width, bits), rowBytes = stride + 1;
  std::vector<std::uint8_t> rows(2 * stride, 0);  // this row and the one above, undone
  std::vector<std::uint8_t> indexes(bits < 8 ? width : 0);
  std::uint8_t* row = rows.data();
  std::uint8_t* prior = rows.data() + stride;
  alphaAll = 0xff;
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t* filtered = raw + y * rowBytes;
    if (filtered[0] > 4) {
      badRow = y;
      badFilter = filtered[0];
      return false;
    }
    std::memcpy(row, filtered + 1, stride);
    unfilter<Bpp>(filtered[0], row, prior, stride);
    std::uint8_t* to = static_cast<std::uint8_t*>(surface->pixels) + std::size_t{y} * surface->pitch;
    if constexpr (Bpp == 1) {
      const std::uint8_t* index = row;
      if (bits < 8) {
        unpack(row, indexes.data(), width, bits);
        index = indexes.data();
      }
      if (!placeIndexed(index, to, width, *palette, alphaAll)) {
        badRow = y;
        badFilter = 0;
        return false;
      }
    } else {
      alphaAll &= place<Bpp>(row, to, width, order);
    }
    std::swap(row, prior);
  }
  return true;
}

bool readWholeFile(const std::string& file, std::vector<std::uint8_t>& bytes, std::string& error) {
  // The one content reader, so that an Android build reads its pictures from the package.
  SDL_RWops* in = openContentRW(file);
  if (!in) {
    error = std::string("cannot be opened: ") + SDL_GetError();
    return false;
  }
  Sint64 size = SDL_RWsize(in);
  bool ok = size >= 0 && size < (Sint64{1} << 31);
  if (ok) {
    bytes.resize(static_cast<std::size_t>(size));
    ok = SDL_RWread(in, bytes.data(), 1, bytes.size()) == bytes.size();
  }
  SDL_RWclose(in);
  if (!ok) error = "could not be read whole";
  return ok;
}

}  // namespace

PngPixels readPng(const std::string& file, Uint32 format) {
  PngPixels result;
  auto fail = [&](const std::string& why) {
    result.error = why;
    return result;
  };
  std::optional<ByteOrder> order = byteOrderOf(format);
  if (!order) {
    result.otherKind = true;
    return result;
  }
  std::vector<std::uint8_t> bytes;
  std::string readError;
  if (!readWholeFile(file, bytes, readError)) return fail(readError);
  if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0)
    return fail("it does not start as a PNG does");

  std::uint32_t width = 0, height = 0;
  unsigned channels = 0, bits = 0;
  bool header = false, end = false;
  std::vector<std::uint8_t> compressed;
  std::vector<std::uint8_t> colours, alphas;  // a palette picture's PLTE and tRNS
  for (std::size_t at = sizeof kSignature; !end;) {
    if (bytes.size() - at < 12) return fail("it ends inside a chunk, before its closing IEND");
    std::uint32_t length = bigEndian(&bytes[at]);
    if (length > bytes.size() - at - 12) return fail("it ends inside a chunk, before its closing IEND");
    const std::uint8_t* type = &bytes[at + 4];
    const std::uint8_t* data = type + 4;
    if (crc32Of(type, length + 4) != bigEndian(data + length))
      return fail("its " + std::string(reinterpret_cast<const char*>(type), 4) + " chunk is damaged (CRC mismatch)");
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (length != 13) return fail("its IHDR chunk has the wrong length");
      width = bigEndian(data);
      height = bigEndian(data + 4);
      std::uint8_t depth = data[8], colour = data[9], interlace = data[12];
      if (width == 0 || height == 0) return fail("it has no pixels");
      const bool depthKnown = depth == 8 || (colour == 3 && (depth == 1 || depth == 2 || depth == 4));
      if (!depthKnown || (colour != 2 && colour != 3 && colour != 6) || interlace != 0 || data[10] != 0 ||
          data[11] != 0 || width > kMostPixelsAcross || height > kMostPixelsAcross) {
        result.otherKind = true;
        return result;
      }
      channels = colour == 6 ? 4 : colour == 2 ? 3 : 1;
      bits = channels * depth;
      header = true;
    } else if (!header) {
      return fail("its first chunk is not IHDR");
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      compressed.insert(compressed.end(), data, data + length);
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      if (length % 3 != 0 || length == 0 || length > 3 * 256) return fail("its PLTE chunk does not hold 1 to 256 colours");
      colours.assign(data, data + length);
    } else if (std::memcmp(type, "tRNS", 4) == 0) {
      if (channels != 1) {
        result.otherKind = true;  // a transparent colour: SDL_image makes it a colour key
        return result;
      }
      if (length > colours.size() / 3) return fail("its tRNS chunk holds more alphas than its palette has colours");
      alphas.assign(data, data + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      end = true;
    } else if ((type[0] & 0x20) == 0) {
      result.otherKind = true;  // a critical chunk this reader does not know
      return result;
    }
    at += std::size_t{length} + 12;
  }
  if (!header) return fail("it has no IHDR chunk");
  if (compressed.empty()) return fail("it has no image data");
  Palette palette;
  if (channels == 1) {
    if (colours.empty()) return fail("it is a palette picture with no PLTE chunk");
    palette.count = static_cast<unsigned>(colours.size() / 3);
    for (unsigned i = 0; i < palette.count; ++i) {
      std::uint8_t rgba[4] = {colours[3 * i], colours[3 * i + 1], colours[3 * i + 2],
                              i < alphas.size() ? alphas[i] : std::uint8_t{0xff}};
      std::uint8_t bytes[4];
      place<4>(rgba, bytes, 1, *order);
      std::memcpy(&palette.pixel[i], bytes, 4);
      palette.alpha[i] = rgba[3];
    }
  }

  const std::size_t rowBytes = rowStride(width, bits) + 1;  // each row starts with its filter type
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32, format);
  if (!surface) return fail(std::string("no room for its pixels: ") + SDL_GetError());
  // An RGB picture inflates into the end of its own surface: a backdrop's first frame
  // then touches no memory beyond the pixels it keeps. RGBA rows are longer than the
  // surface's and need a buffer of their own (not zeroed: inflating writes every byte).
  const std::size_t rawSize = rowBytes * height, surfaceSize = std::size_t(surface->pitch) * height;
  std::unique_ptr<std::uint8_t[]> ownRaw;
  std::uint8_t* raw = nullptr;
  if (std::size_t(surface->pitch) >= rowBytes) {
    raw = static_cast<std::uint8_t*>(surface->pixels) + (surfaceSize - rawSize);
  } else {
    ownRaw.reset(new std::uint8_t[rawSize]);
    raw = ownRaw.get();
  }
  if (!inflateAll(compressed, raw, rawSize)) {
    SDL_FreeSurface(surface);
    return fail("its image data is damaged or cut short");
  }
  std::uint8_t alphaAll = 0xff, badFilter = 0;
  std::uint32_t badRow = 0;
  bool undone = channels == 4   ? undoRows<4>(raw, width, height, surface, *order, nullptr, bits, alphaAll, badRow, badFilter)
                : channels == 3 ? undoRows<3>(raw, width, height, surface, *order, nullptr, bits, alphaAll, badRow, badFilter)
                                : undoRows<1>(raw, width, height, surface, *order, &palette, bits, alphaAll, badRow, badFilter);
  if (!undone) {
    SDL_FreeSurface(surface);
    if (badFilter == 0)
      return fail("row " + std::to_string(badRow) + " names a colour past the " + std::to_string(palette.count) +
                  " of its palette");
    return fail("row " + std::to_string(badRow) + " has the unknown filter " + std::to_string(badFilter));
  }
  result.surface = surface;
  result.opaque = channels == 3 || alphaAll == 0xff;
  return result;
}

}  // namespace sg
