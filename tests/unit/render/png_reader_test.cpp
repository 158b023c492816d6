// The game's own PNG reader against SDL_image: every picture the art build makes, and small
// pictures written here with each row filter (RGB, RGBA, and palette with and without
// alphas), read to the same pixels and the same "covers what is under it"; other kinds of PNG
// are left to SDL_image; damaged files say what is wrong.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/backends/sdl/png_reader.h"

namespace sg::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Most significant byte first, the order PNG uses for each 32-bit number: 7 comes out as 0, 0, 0,
// 7.
void put32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the data alone, while the CRC covers the type and the data but not the length.
// That is why the two are joined in `typed` before the sum is taken. `type` must have at least
// four characters.
void chunk(Bytes& out, const char* type, const Bytes& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  put32(out, libdeflate_crc32(0, typed.data(), typed.size()));
}

// A small PNG written by hand, so that each row filter and each fault can be made on purpose.
struct Picture {
  // As it stands a picture is 7x5 RGBA at 8 bits: 28 bytes a row, 140 samples in all. The tests
  // change only the fields they are about.
  std::uint32_t width = 7, height = 5;
  std::uint8_t depth = 8, colour = 6, interlace = 0;
  std::uint32_t claimedHeight = 0;  // the header's, when it lies about the rows that follow
  // The filter byte written before a row. It is written as given, even when it names no filter PNG
  // has.
  std::function<std::uint8_t(std::uint32_t row)> filter = [](std::uint32_t) { return std::uint8_t{0}; };
  // Has no default, so it must be set before pixels() or encode(): calling an empty std::function
  // throws.
  std::function<std::uint8_t(std::size_t i)> sample;
  std::vector<std::pair<std::string, Bytes>> extraChunks;  // before the image data

  // Palette (3) and grey (0) both have one channel, an index or a level.
  unsigned channels() const { return colour == 6 ? 4 : colour == 2 ? 3 : 1; }
  // Rounded up to whole bytes, since each row starts on a fresh one: 23 pixels of 4 bits are 92
  // bits, so 12 bytes.
  std::size_t stride() const { return (std::size_t{width} * channels() * depth + 7) / 8; }

  // The pixels as they are, rows of `stride` bytes; below 8 bits, sample(i) is pixel i's
  // index, packed high bits first.
  Bytes pixels() const {
    // Starts as zeros, which the |= below depends on; the unused bits at the end of a packed row
    // stay zero too.
    Bytes p(stride() * height);
    if (depth >= 8) {
      // Here i counts bytes, not pixels: in an RGBA picture sample(4 * n + 3) is the alpha of
      // pixel n.
      for (std::size_t i = 0; i < p.size(); ++i) p[i] = sample(i);
      return p;
    }
    // At 2 bits a byte holds 4 pixels and the mask is 3. Pixel x = 5 goes into byte 1 of its row,
    // shifted left by 8 - 2 * (1 + 1) = 4.
    const unsigned perByte = 8 / depth, mask = (1u << depth) - 1;
    for (std::uint32_t y = 0; y < height; ++y)
      for (std::uint32_t x = 0; x < width; ++x)
        p[y * stride() + x / perByte] |= static_cast<std::uint8_t>((sample(std::size_t{y} * width + x) & mask)
                                                                   << (8 - depth * (x % perByte + 1)));
    return p;
  }

  // Filters the rows, compresses them as one zlib stream and wraps that in chunks. Only the header
  // can disagree with the rows, through claimedHeight or a field such as interlace, which does not
  // change how the rows are laid out.
  Bytes encode() const {
    // The filters look back by a whole pixel, or by one byte when pixels are smaller than that: 4
    // bits give 4 / 8 = 0, raised to 1. The `this->` is needed because the new variable already
    // hides the method in its own initializer.
    const std::size_t bpp = std::max<std::size_t>(1, channels() * depth / 8), stride = this->stride();
    Bytes plain = pixels(), filtered;
    for (std::uint32_t y = 0; y < height; ++y) {
      std::uint8_t f = filter(y);
      filtered.push_back(f);
      for (std::size_t x = 0; x < stride; ++x) {
        // The neighbours left (a), above (b) and above left (c) come from the plain pixels, not
        // the filtered ones, because a reader has already restored them when it reaches this byte.
        // Outside the picture they count as 0.
        int v = plain[y * stride + x];
        int a = x >= bpp ? plain[y * stride + x - bpp] : 0;
        int b = y > 0 ? plain[(y - 1) * stride + x] : 0;
        int c = x >= bpp && y > 0 ? plain[(y - 1) * stride + x - bpp] : 0;
        // Stays 0 for filter 0 and for an unknown one, whose row is then stored unfiltered behind
        // its odd filter byte.
        int predicted = 0;
        if (f == 1) predicted = a;
        if (f == 2) predicted = b;
        // Added as ints, so the sum does not wrap at 256: 200 and 101 give 150.
        if (f == 3) predicted = (a + b) / 2;
        if (f == 4) {
          // Paeth: the neighbour nearest to a + b - c, with ties going to a, then b. For a = 100,
          // b = 120, c = 110, p is 110 and the distances are 10, 10 and 0, so c is chosen. p can
          // fall outside 0 to 255, hence the ints.
          int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        }
        // Kept modulo 256: 3 predicted as 10 is stored as 249, and adding 10 back gives 259, which
        // is 3 again.
        filtered.push_back(static_cast<std::uint8_t>(v - predicted));
      }
    }
    libdeflate_compressor* z = libdeflate_alloc_compressor(6);
    Bytes compressed(libdeflate_zlib_compress_bound(z, filtered.size()));
    // The buffer starts at the worst-case size and is cut here to the length really written.
    compressed.resize(libdeflate_zlib_compress(z, filtered.data(), filtered.size(), compressed.data(), compressed.size()));
    libdeflate_free_compressor(z);

    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    put32(header, width);
    put32(header, claimedHeight ? claimedHeight : height);
    // The two zeros are the compression and filter methods, the only ones PNG defines. With them
    // the header is 13 bytes.
    header.insert(header.end(), {depth, colour, 0, 0, interlace});
    chunk(out, "IHDR", header);
    // Written in the order given, so a PLTE has to be listed before its tRNS.
    for (const auto& [type, data] : extraChunks) chunk(out, type.c_str(), data);
    // Two IDAT chunks: the stream may be split anywhere.
    Bytes first(compressed.begin(), compressed.begin() + compressed.size() / 2);
    Bytes second(compressed.begin() + compressed.size() / 2, compressed.end());
    chunk(out, "IDAT", first);
    chunk(out, "IDAT", second);
    chunk(out, "IEND", {});
    return out;
  }
};

// Looks random but depends only on i, so a failing picture comes out the same on the next run.
std::uint8_t noise(std::size_t i) { return static_cast<std::uint8_t>((i * 2654435761u) >> 13); }

class PngReader : public ::testing::Test {
 protected:
  // The test's name keeps the directories of different tests apart. It can be asked for here
  // because gtest builds the fixture while that test is the current one.
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                               ("sg-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Writing under the same name replaces the earlier file, so a picture needed later wants a name
  // of its own. The stream is a temporary: it is closed, and its bytes flushed, before the path is
  // returned.
  std::string write(const Bytes& bytes, const std::string& name = "picture.png") {
    auto file = dir_ / name;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return file.string();
  }
};

// SDL_image's pixels in `format`, as the game read them before.
struct Reference {
  SDL_Surface* surface = nullptr;
  bool opaque = false;
  // Frees the surface also when an ASSERT leaves a function early; SDL_FreeSurface ignores null.
  ~Reference() { SDL_FreeSurface(surface); }
};

// Returns through `ref` because gtest's ASSERT macros only work in functions returning void.
void readWithSdlImage(const std::string& file, Uint32 format, Reference& ref) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << file << ": " << IMG_GetError();
  // A palette picture with one clear colour comes as a colour key.
  bool solid = !loaded->format->Amask && !SDL_HasColorKey(loaded);
  // Whether the picture is solid had to be asked of the loaded surface: the converted one has an
  // alpha mask in either of the tested formats.
  ref.surface = SDL_ConvertSurfaceFormat(loaded, format, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(ref.surface, nullptr);
  ref.opaque = solid;
  if (!solid) {
    // An alpha channel or colour key does not settle it: the picture still covers what is under it
    // if each pixel's alpha is full.
    ref.opaque = true;
    for (int y = 0; y < ref.surface->h; ++y)
      for (int x = 0; x < ref.surface->w; ++x) {
        // The pitch is in bytes and both formats take 4 bytes a pixel, so dividing by 4 gives the
        // step in pixels.
        Uint32 p = static_cast<Uint32*>(ref.surface->pixels)[y * ref.surface->pitch / 4 + x];
        if ((p & ref.surface->format->Amask) != ref.surface->format->Amask) ref.opaque = false;
      }
  }
}

void expectSameAsSdlImage(const std::string& file, Uint32 format) {
  SCOPED_TRACE(file + " as " + SDL_GetPixelFormatName(format));
  Reference ref;
  readWithSdlImage(file, format, ref);
  PngPixels read = readPng(file, format);
  ASSERT_EQ(read.error, "");
  ASSERT_FALSE(read.otherKind);
  ASSERT_NE(read.surface, nullptr);
  EXPECT_EQ(read.opaque, ref.opaque);
  ASSERT_EQ(read.surface->format->format, format);
  ASSERT_EQ(read.surface->w, ref.surface->w);
  ASSERT_EQ(read.surface->h, ref.surface->h);
  int differing = 0;
  // Compares w * 4 bytes of each row and leaves out any padding after them, as the two surfaces
  // may differ in pitch. Counts rows, not pixels.
  for (int y = 0; y < ref.surface->h; ++y)
    differing += std::memcmp(static_cast<Uint8*>(read.surface->pixels) + y * read.surface->pitch,
                             static_cast<Uint8*>(ref.surface->pixels) + y * ref.surface->pitch, ref.surface->w * 4) != 0;
  EXPECT_EQ(differing, 0) << "rows differ from SDL_image's";
  SDL_FreeSurface(read.surface);
}

// Two byte orders: RGBA32 is R, G, B, A in memory, while ARGB8888 is B, G, R, A on a little-endian
// machine.
constexpr Uint32 kFormats[] = {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888};

TEST_F(PngReader, EveryPictureTheArtBuildMakesReadsAsSdlImageReadsIt) {
  int pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SG_BUILD_DIR "/content/art")) {
    if (entry.path().extension() != ".png") continue;
    ++pictures;
    for (Uint32 format : kFormats) expectSameAsSdlImage(entry.path().string(), format);
  }
  // Without this an empty art directory would pass, having compared nothing.
  EXPECT_GT(pictures, 0) << "the art was not built";
}

// A palette of `colours` noisy colours, and alphas for the first `alphas` of them.
std::vector<std::pair<std::string, Bytes>> paletteChunks(unsigned colours, unsigned alphas) {
  Bytes plte, trns;
  for (unsigned i = 0; i < 3 * colours; ++i) plte.push_back(noise(i + 7));
  // Each third alpha, from the first on, is 255, so solid and see-through colours mix. With a
  // single alpha the palette has a tRNS chunk yet no see-through colour.
  for (unsigned i = 0; i < alphas; ++i) trns.push_back(static_cast<std::uint8_t>(i % 3 == 0 ? 255 : noise(i + 99)));
  std::vector<std::pair<std::string, Bytes>> chunks = {{"PLTE", plte}};
  if (alphas) chunks.push_back({"tRNS", trns});
  return chunks;
}

TEST_F(PngReader, EachRowFilterOfRgbRgbaAndPaletteReadsAsSdlImageReadsIt) {
  struct Kind {
    std::uint8_t colour, depth;
    unsigned alphas;
  } kinds[] = {{2, 8, 0}, {6, 8, 0}, {3, 8, 0}, {3, 8, 150}, {3, 4, 9}, {3, 2, 3}, {3, 1, 1}};
  for (const Kind& k : kinds) {
    SCOPED_TRACE("colour type " + std::to_string(k.colour) + ", " + std::to_string(k.depth) + " bits");
    Picture p;
    p.colour = k.colour;
    p.depth = k.depth;
    // At 4, 2 and 1 bits, 23 pixels end partway through a byte, so the packed rows have bits left
    // over.
    p.width = 23;
    // Below 8 bits the palette has a colour for each possible index, 16 at 4 bits. At 8 bits it
    // stops at 200, and the sample's modulo keeps the indices under that.
    const unsigned colours = k.depth == 8 ? 200 : 1u << k.depth;
    if (k.colour == 3) {
      p.sample = [colours](std::size_t i) { return static_cast<std::uint8_t>(noise(i) % colours); };
      p.extraChunks = paletteChunks(colours, k.alphas);
    } else {
      p.sample = noise;
    }
    // The picture is 5 rows high, so each filter is used once, and all but "none" have a real row
    // above them.
    p.filter = [](std::uint32_t row) { return static_cast<std::uint8_t>(row % 5); };  // none, sub, up, average, Paeth
    for (Uint32 format : kFormats) expectSameAsSdlImage(write(p.encode()), format);
  }
  // One clear colour, which SDL_image makes a colour key: not covering, and the same pixels.
  Picture p;
  p.colour = 3;
  p.sample = [](std::size_t i) { return static_cast<std::uint8_t>(noise(i) % 4); };
  // Four colours, of which the second (40, 50, 60) is clear; the last two have no alpha listed and
  // so are opaque.
  p.extraChunks = {{"PLTE", {10, 20, 30, 40, 50, 60, 70, 80, 90, 200, 150, 100}}, {"tRNS", {255, 0}}};
  for (Uint32 format : kFormats) expectSameAsSdlImage(write(p.encode(), "keyed.png"), format);
  PngPixels keyed = readPng((dir_ / "keyed.png").string(), SDL_PIXELFORMAT_ARGB8888);
  EXPECT_FALSE(keyed.opaque);
  SDL_FreeSurface(keyed.surface);
}

TEST_F(PngReader, CoversWhatIsUnderItOnlyWhenEveryPixelIsFullyOpaque) {
  Picture p;
  p.sample = [](std::size_t i) { return i % 4 == 3 ? std::uint8_t{255} : noise(i); };
  PngPixels allOpaque = readPng(write(p.encode(), "opaque.png"), SDL_PIXELFORMAT_RGBA32);
  EXPECT_TRUE(allOpaque.opaque);
  // Byte 4 * 12 + 3 is the alpha of pixel 12, at row 1, column 5. At 254 it is one step short of
  // opaque, and that alone must change the answer.
  p.sample = [](std::size_t i) { return i % 4 == 3 ? static_cast<std::uint8_t>(i == 4 * 12 + 3 ? 254 : 255) : noise(i); };
  PngPixels oneSeeThrough = readPng(write(p.encode(), "one.png"), SDL_PIXELFORMAT_RGBA32);
  EXPECT_FALSE(oneSeeThrough.opaque);
  SDL_FreeSurface(allOpaque.surface);
  SDL_FreeSurface(oneSeeThrough.surface);
}

TEST_F(PngReader, OtherKindsOfPngAreLeftToSdlImage) {
  struct Case {
    const char* what;
    std::function<void(Picture&)> make;
  } cases[] = {
      {"grey", [](Picture& p) { p.colour = 0; }},
      {"16-bit", [](Picture& p) { p.depth = 16; }},
      {"interlaced", [](Picture& p) { p.interlace = 1; }},
      {"a transparent colour", [](Picture& p) { p.colour = 2, p.extraChunks = {{"tRNS", {0, 1, 0, 2, 0, 3}}}; }},
      {"an unknown critical chunk", [](Picture& p) { p.extraChunks = {{"ABCD", {1, 2}}}; }},
  };
  for (const auto& c : cases) {
    Picture p;
    p.sample = noise;
    c.make(p);
    PngPixels read = readPng(write(p.encode()), SDL_PIXELFORMAT_RGBA32);
    // Neither a picture nor a fault: no surface and no error, only the flag.
    EXPECT_TRUE(read.otherKind) << c.what;
    EXPECT_EQ(read.surface, nullptr) << c.what;
    EXPECT_EQ(read.error, "") << c.what;
  }
  // An unknown ancillary chunk changes no pixel and is passed over.
  Picture p;
  p.sample = noise;
  // The case of a chunk type's first letter tells the two apart: the small t of tEXt marks it as
  // ancillary, the capital A of ABCD above as critical.
  p.extraChunks = {{"tEXt", {'a', 0, 'b'}}};
  expectSameAsSdlImage(write(p.encode()), SDL_PIXELFORMAT_RGBA32);
}

TEST_F(PngReader, ADamagedFileSaysWhatIsWrongWithIt) {
  Picture p;
  p.sample = noise;
  const Bytes good = p.encode();
  // IHDR takes 25 bytes: length 4, type 4, data 13, CRC 4. The chunk's data starts at idat + 8, so
  // the cut at idat + 10 leaves two bytes of it and the flip at idat + 9 hits the second. The 12
  // bytes taken off the end are the whole empty IEND.
  const std::size_t idat = 8 + 25;  // the first IDAT chunk, after the signature and IHDR
  struct Case {
    const char* what;
    std::function<Bytes()> bytes;
    // Only a part of the message; the reader may say more around it.
    const char* says;
  } cases[] = {
      {"not a PNG", [] { return Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}; }, "it does not start as a PNG does"},
      {"cut inside a chunk", [&] { return Bytes(good.begin(), good.begin() + idat + 10); }, "it ends inside a chunk"},
      {"no IEND", [&] { return Bytes(good.begin(), good.end() - 12); }, "it ends inside a chunk, before its closing IEND"},
      {"a flipped bit", [&] { Bytes b = good; b[idat + 9] ^= 0x10; return b; }, "its IDAT chunk is damaged (CRC mismatch)"},
      {"fewer rows than it says", [&] { Picture q = p; q.claimedHeight = 9; return q.encode(); },
       "its image data is damaged or cut short"},
      {"an unknown row filter", [&] { Picture q = p; q.filter = [](std::uint32_t row) { return std::uint8_t(row == 3 ? 7 : 0); }; return q.encode(); },
       "row 3 has the unknown filter 7"},
      {"a palette picture without its palette", [&] { Picture q = p; q.colour = 3; return q.encode(); },
       "it is a palette picture with no PLTE chunk"},
      {"a colour past the palette",
       [&] {
         Picture q = p;
         q.colour = 3;
         // Sample 30 of a picture 7 wide is row 4, column 2, counting from 0. It names colour 9
         // where the palette has only 0 to 2.
         q.sample = [](std::size_t i) { return static_cast<std::uint8_t>(i == 30 ? 9 : i % 3); };
         q.extraChunks = paletteChunks(3, 0);
         return q.encode();
       },
       "row 4 names a colour past the 3 of its palette"},
      {"more alphas than colours",
       [&] {
         Picture q = p;
         q.colour = 3;
         q.sample = [](std::size_t i) { return static_cast<std::uint8_t>(i % 3); };
         // Nine bytes make three colours, against four alphas. The pixels name only colours that
         // exist, so the tRNS chunk is the only fault.
         q.extraChunks = {{"PLTE", Bytes(9, 1)}, {"tRNS", Bytes(4, 1)}};
         return q.encode();
       },
       "its tRNS chunk holds more alphas than its palette has colours"},
  };
  for (const auto& c : cases) {
    PngPixels read = readPng(write(c.bytes()), SDL_PIXELFORMAT_RGBA32);
    EXPECT_EQ(read.surface, nullptr) << c.what;
    // Damage must not pass for another kind of PNG, which would hide the message behind a second
    // try with SDL_image.
    EXPECT_FALSE(read.otherKind) << c.what;
    EXPECT_NE(read.error.find(c.says), std::string::npos) << c.what << ": " << read.error;
  }
  PngPixels missing = readPng((dir_ / "no_such.png").string(), SDL_PIXELFORMAT_RGBA32);
  EXPECT_NE(missing.error.find("cannot be opened"), std::string::npos) << missing.error;
}

}  // namespace
}  // namespace sg::test
