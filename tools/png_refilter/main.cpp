// png_refilter — rewrites a PNG with the same pixels, its rows filtered only in the cheap ways
// (none, sub, up) so that the game decodes it faster at start; the art build runs it on what
// rsvg-convert writes, whose rows often use the costly Paeth filter.
// Usage: png_refilter IN.png OUT.png
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace {

int fail(const char* file, const char* why) {
  std::fprintf(stderr, "png_refilter: %s: %s\n", file, why);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage", "png_refilter IN.png OUT.png");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, argv[1])) return fail(argv[1], image.message);
  // What the art is: 8-bit RGBA, or RGB for opaque backdrops; kept byte for byte.
  const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  const unsigned channels = alpha ? 4 : 3;
  image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return fail(argv[1], image.message);

  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out) return fail(argv[2], "cannot be written");
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = writer ? png_create_info_struct(writer) : nullptr;
  if (!writer || !info) {
    std::fclose(out);
    return fail(argv[2], "libpng could not start");
  }
  if (setjmp(png_jmpbuf(writer))) {
    png_destroy_write_struct(&writer, &info);
    std::fclose(out);
    return fail(argv[2], "libpng could not write it");
  }
  png_init_io(writer, out);
  png_set_IHDR(writer, info, image.width, image.height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(writer, 0, PNG_FILTER_NONE | PNG_FILTER_SUB | PNG_FILTER_UP);
  png_write_info(writer, info);
  for (png_uint_32 y = 0; y < image.height; ++y) png_write_row(writer, pixels.data() + std::size_t{y} * image.width * channels);
  png_write_end(writer, info);
  png_destroy_write_struct(&writer, &info);
  return std::fclose(out) == 0 ? 0 : fail(argv[2], "could not be finished");
}
