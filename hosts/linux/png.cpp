#include "hosts/linux/png.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "hosts/kit/numbered_file.h"

namespace rt {

namespace {

// The file under libpng, written with write(2) so that the error kept is the one
// of the call that failed (a full disk: ENOSPC), not whatever errno holds later.
struct Sink {
  int fd = -1;
  volatile int error = 0;  // read after the longjmp
};

void sink_write(png_structp png, png_bytep data, size_t n) {
  auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
  while (n > 0) {
    const ssize_t w = ::write(sink->fd, data, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      sink->error = w < 0 ? errno : EIO;
      png_error(png, "write failed");  // longjmps out
    }
    data += w;
    n -= static_cast<size_t>(w);
  }
}

void sink_flush(png_structp) {}

// Errors go through the longjmp alone; libpng's default would print them.
void quiet_error(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void quiet_warning(png_structp, png_const_charp) {}

}  // namespace

bool write_png(const std::string& path, const uint8_t* pixels, bool exclusive) {
  Sink sink;
  sink.fd =
      open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC), 0644);
  if (sink.fd < 0) return false;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, quiet_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  volatile bool ok = png && info;                 // read after a longjmp
  if (ok && setjmp(png_jmpbuf(png))) ok = false;  // libpng reports errors by longjmp
  if (ok) {
    png_set_write_fn(png, &sink, sink_write, sink_flush);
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
  int error = ok ? 0 : (sink.error ? sink.error : ENOMEM);  // else libpng itself failed
  png_destroy_write_struct(&png, &info);
  // Some file systems report a full disk only when the file is closed.
  if (::close(sink.fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    unlink(path.c_str());
    errno = error;
    return false;
  }
  return true;
}

std::string write_numbered_png(const std::string& folder, const std::string& prefix,
                               const uint8_t* pixels) {
  bool all_taken = false;
  const std::string name = write_numbered(
      prefix,
      [&](const std::string& n) {
        if (write_png(folder + "/" + n, pixels, true)) return Created::kWritten;
        return errno == EEXIST ? Created::kTaken : Created::kFailed;
      },
      all_taken);
  if (all_taken) errno = EEXIST;
  return name.empty() ? "" : folder + "/" + name;
}

}  // namespace rt
