// png_repack — rewrites a PNG with its image data deflated again at libdeflate's strongest
// level, every other chunk as it was: the same pixels and rows in about 5% fewer bytes, read
// as quickly (inflating costs the same whatever the level). The art build runs it last.
// Usage: png_repack IN.png OUT.png (OUT is IN's bytes again when repacking would not be smaller)
#include <libdeflate.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns 1 so that main can print the reason and leave with a failing exit code in one statement.
int fail(const char* file, const std::string& why) {
  std::fprintf(stderr, "png_repack: %s: %s\n", file, why.c_str());
  return 1;
}

// Each byte is widened to 32 unsigned bits before its shift; as a plain int, a top byte of 0x80 or
// more would run into the sign bit.
std::uint32_t bigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Appends the highest byte first, the order bigEndian reads: 13 goes out as 0, 0, 0, 13.
void put32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

bool readAll(const char* file, Bytes& bytes) {
  std::FILE* f = std::fopen(file, "rb");
  if (!f) return false;
  std::uint8_t buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
  // fread gives 0 both at the end and on an error, so only ferror tells a complete file from a cut
  // one.
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage", "png_repack IN.png OUT.png");
  Bytes in;
  if (!readAll(argv[1], in)) return fail(argv[1], "cannot be read");
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (in.size() < 8 || std::memcmp(in.data(), kSignature, 8) != 0) return fail(argv[1], "is not a PNG");

  // The chunks as they are, and the image data joined.
  struct Chunk {
    // `at` is the offset of the chunk's length field and `length` counts its data alone; with
    // length, type and CRC the chunk takes 12 + length bytes.
    std::size_t at, length;
  };
  std::vector<Chunk> chunks;
  Bytes compressed;
  std::uint32_t width = 0, height = 0;
  unsigned depth = 0, colour = 0;
  for (std::size_t at = 8; at < in.size();) {
    // The size test comes first, so the unsigned subtraction of 12 after it cannot wrap round.
    if (in.size() - at < 12 || bigEndian(&in[at]) > in.size() - at - 12) return fail(argv[1], "ends inside a chunk");
    const std::size_t length = bigEndian(&in[at]);
    const char* type = reinterpret_cast<const char*>(&in[at + 4]);
    if (std::memcmp(type, "IHDR", 4) == 0 && length == 13) {
      width = bigEndian(&in[at + 8]);
      height = bigEndian(&in[at + 12]);
      depth = in[at + 16];
      colour = in[at + 17];
      // The size worked out below assumes one pass of full-width rows, which interlacing would
      // break.
      if (in[at + 20] != 0) return fail(argv[1], "is interlaced, which the art build does not write");
    }
    if (std::memcmp(type, "IDAT", 4) == 0) compressed.insert(compressed.end(), &in[at + 8], &in[at + 8 + length]);
    chunks.push_back({at, length});
    at += 12 + length;
  }
  const unsigned channels = colour == 6 ? 4 : colour == 2 ? 3 : colour == 4 ? 2 : 1;
  if (!width || !height || !depth || compressed.empty()) return fail(argv[1], "has no header or no image data");
  // Each row is rounded up to whole bytes and led by one filter byte: 100 x 50 RGBA at 8 bits
  // gives 400 * 50 + 50 = 20050.
  const std::size_t rows = (std::size_t{width} * channels * depth + 7) / 8 * height + height;

  Bytes plain(rows);
  std::size_t made = 0;
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  const bool whole = inflater && libdeflate_zlib_decompress(inflater, compressed.data(), compressed.size(), plain.data(),
                                                           plain.size(), &made) == LIBDEFLATE_SUCCESS && made == rows;
  libdeflate_free_decompressor(inflater);
  if (!whole) return fail(argv[1], "its image data is damaged or of another size than its header says");
  libdeflate_compressor* deflater = libdeflate_alloc_compressor(12);
  if (!deflater) return fail(argv[1], "libdeflate could not start");
  Bytes packed(libdeflate_zlib_compress_bound(deflater, plain.size()));
  // The compressor returns 0 on failure, which leaves `packed` empty for the check below.
  packed.resize(libdeflate_zlib_compress(deflater, plain.data(), plain.size(), packed.data(), packed.size()));
  libdeflate_free_compressor(deflater);
  if (packed.empty()) return fail(argv[1], "could not be deflated");

  Bytes out(in.begin(), in.begin() + 8);
  bool placed = false;
  for (const Chunk& c : chunks) {
    if (std::memcmp(&in[c.at + 4], "IDAT", 4) != 0) {
      out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(c.at),
                 in.begin() + static_cast<std::ptrdiff_t>(c.at + 12 + c.length));
      continue;
    }
    // The joined data goes where the first IDAT stood; later ones are dropped, since their bytes
    // are already in it.
    if (placed) continue;
    placed = true;
    put32(out, static_cast<std::uint32_t>(packed.size()));
    // An offset rather than a pointer, because the inserts may move the buffer. The CRC covers
    // type and data but not the length.
    const std::size_t typed = out.size();
    out.insert(out.end(), {'I', 'D', 'A', 'T'});
    out.insert(out.end(), packed.begin(), packed.end());
    put32(out, libdeflate_crc32(0, out.data() + typed, packed.size() + 4));
  }
  // On a tie the input's own bytes are kept.
  const Bytes& keep = out.size() < in.size() ? out : in;
  std::FILE* f = std::fopen(argv[2], "wb");
  if (!f) return fail(argv[2], "cannot be written");
  const bool written = std::fwrite(keep.data(), 1, keep.size(), f) == keep.size();
  // fclose runs even after a short write, and its result counts because buffered bytes may fail
  // only then.
  return std::fclose(f) == 0 && written ? 0 : fail(argv[2], "could not be finished");
}
