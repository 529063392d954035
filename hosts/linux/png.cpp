#include "hosts/linux/png.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace rt {

bool write_png(const std::string& path, const uint8_t* pixels, bool exclusive) {
  const int fd =
      open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC), 0644);
  if (fd < 0) return false;
  FILE* f = fdopen(fd, "wb");
  if (!f) {
    close(fd);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  volatile bool ok = png && info;                 // read after a longjmp
  if (ok && setjmp(png_jmpbuf(png))) ok = false;  // libpng reports errors by longjmp
  if (ok) {
    png_init_io(png, f);
    png_set_IHDR(png, info, kScreenW, kScreenH, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int i = 0; i < 16; ++i)
      colours[i] = {static_cast<png_byte>(kPalette[static_cast<size_t>(i)] >> 16),
                    static_cast<png_byte>(kPalette[static_cast<size_t>(i)] >> 8),
                    static_cast<png_byte>(kPalette[static_cast<size_t>(i)])};
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    for (int y = 0; y < kScreenH; ++y)
      png_write_row(png, const_cast<png_bytep>(pixels + static_cast<size_t>(y) * kScreenW));
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  const int saved = errno;
  if (std::fclose(f) != 0) ok = false;
  if (!ok) {
    unlink(path.c_str());
    errno = saved;
  }
  return ok;
}

std::string write_numbered_png(const std::string& folder, const std::string& prefix,
                               const uint8_t* pixels) {
  for (int n = 1; n <= 9999; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "%s-%03d.png", prefix.c_str(), n);
    const std::string path = folder + "/" + name;
    if (write_png(path, pixels, true)) return path;
    if (errno != EEXIST) return "";
  }
  return "";
}

}  // namespace rt
