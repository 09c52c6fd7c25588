// Build-time tool: writes the desktop theme's PNG icons from the program's .ico file, so that
// the Linux package shows the same picture as the Windows build's caption and task bar.
//
//   varnel_icon_png <Varnel.ico> <output-dir> <name> <size>...
//
// Writes <output-dir>/<size>x<size>/<name>.png for each size: the icon's own true-colour image
// of that size, with its transparency mask as the alpha channel. A size the icon does not hold
// is refused rather than made up by scaling another image.
#include <png.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Image {
  int size = 0;
  std::vector<std::uint8_t> rgba;  // top-down rows of red, green, blue, alpha
};

std::uint32_t Read32(const std::vector<std::uint8_t>& d, std::size_t at) {
  if (at + 4 > d.size()) throw std::runtime_error("truncated icon file");
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

std::uint16_t Read16(const std::vector<std::uint8_t>& d, std::size_t at) {
  if (at + 2 > d.size()) throw std::runtime_error("truncated icon file");
  return static_cast<std::uint16_t>(d[at] | d[at + 1] << 8);
}

// The square 24-bit images of an .ico file. Each is a DIB whose height counts the colour rows
// and the transparency mask; the colour rows come first, bottom-up, padded to four bytes.
std::vector<Image> TrueColourImages(const std::vector<std::uint8_t>& file) {
  if (Read16(file, 0) != 0 || Read16(file, 2) != 1) throw std::runtime_error("not an icon file");
  std::vector<Image> images;
  const unsigned count = Read16(file, 4);
  for (unsigned i = 0; i < count; ++i) {
    const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
    const std::uint32_t bytes = Read32(file, entry + 8);
    const std::uint32_t offset = Read32(file, entry + 12);
    if (offset > file.size() || bytes > file.size() - offset) throw std::runtime_error("icon image outside the file");
    const std::uint32_t header = Read32(file, offset);
    const auto width = static_cast<std::int32_t>(Read32(file, offset + 4));
    const auto height = static_cast<std::int32_t>(Read32(file, offset + 8));
    const unsigned bits = Read16(file, offset + 14);
    const std::uint32_t compression = Read32(file, offset + 16);
    if (header < 40 || bits != 24 || compression != 0 || width <= 0 || width > 256 || height != 2 * width) continue;
    // The AND mask follows the colour rows: one bit a pixel, set where the picture is clear.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    const std::size_t maskStride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    const std::size_t pixels = offset + header;
    const std::size_t mask = pixels + stride * width;
    if (header > bytes || (stride + maskStride) * width > bytes - header)
      throw std::runtime_error("icon image too short");
    Image image{width, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * width * 4)};
    for (int y = 0; y < width; ++y) {
      const std::size_t fromBottom = static_cast<std::size_t>(width - 1 - y);
      const std::uint8_t* row = &file[pixels + stride * fromBottom];
      const std::uint8_t* clear = &file[mask + maskStride * fromBottom];
      std::uint8_t* out = &image.rgba[static_cast<std::size_t>(y) * width * 4];
      for (int x = 0; x < width; ++x) {
        out[4 * x] = row[3 * x + 2];
        out[4 * x + 1] = row[3 * x + 1];
        out[4 * x + 2] = row[3 * x];
        out[4 * x + 3] = (clear[x / 8] & (0x80 >> (x % 8))) ? 0 : 255;
      }
    }
    images.push_back(std::move(image));
  }
  return images;
}

void WritePng(const Image& image, const std::filesystem::path& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error(path.string() + ": " + std::strerror(errno));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    throw std::runtime_error(path.string() + ": libpng failed");
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, image.size, image.size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  for (int y = 0; y < image.size; ++y)
    png_write_row(png, &image.rgba[static_cast<std::size_t>(y) * image.size * 4]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(f) != 0) throw std::runtime_error(path.string() + ": " + std::strerror(errno));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s <icon.ico> <output-dir> <name> <size>...\n", argv[0]);
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error(std::string(argv[1]) + ": cannot be read");
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    const std::vector<Image> images = TrueColourImages(file);
    if (images.empty()) throw std::runtime_error(std::string(argv[1]) + ": no true-colour image");
    for (int i = 4; i < argc; ++i) {
      const int size = std::atoi(argv[i]);
      const Image* exact = nullptr;
      for (const Image& image : images)
        if (image.size == size) exact = &image;
      if (!exact) throw std::runtime_error("the icon holds no true-colour image of size " + std::string(argv[i]));
      const std::filesystem::path dir = std::filesystem::path(argv[2]) / (std::to_string(size) + "x" + std::to_string(size));
      std::filesystem::create_directories(dir);
      WritePng(*exact, dir / (std::string(argv[3]) + ".png"));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "varnel_icon_png: %s\n", e.what());
    return 1;
  }
  return 0;
}
