// sf_make_icons FOLDER: the program's icon at the usual sizes of the hicolor theme,
// FOLDER/NxN/apps/similar-figures.png. sf_make_icons --web FOLDER: the web site's
// icons, FOLDER/icon-192.png, icon-512.png, icon-maskable-512.png (the picture inside
// the circle a mask keeps) and apple-touch-icon.png (180 px). It is the demonstration's own
// picture: the pentagon as the program places it, its first outline and the figure after the twenty
// steps of the introduction, with guide lines from the corner that is the centre of the
// enlargement, drawn with the runtime's line routine in its palette.
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/font_folder.h"
#include "demo/globals.h"
#include "demo/lines.h"
#include "demo/texts.h"
#include "hosts/headless/headless_host.h"
#include "runtime/screen.h"
#include "runtime/startup.h"

namespace {

struct Figure {
  std::array<float, 5> x, y;  // A to E
};

Figure figure_now() {
  Figure f;
  for (int i = 0; i < 5; ++i) {
    f.x[static_cast<size_t>(i)] = *$elem(X, i + 1);
    f.y[static_cast<size_t>(i)] = *$elem(Y, i + 1);
  }
  return f;
}

// The figure at the introduction's first key and at its question, as the program
// computes them.
bool figures_of_the_program(Figure& first, Figure& grown) {
  rt::HeadlessHost host;
  bool took_first = false, took_grown = false;
  rt::StartOptions o;
  o.font_folder = rt::font_folder();
  o.on_ready = [&](rt::Runtime& r) {
    r.on_line = [&](int32_t line) {
      if (line == demo::kLineStartKey && !took_first) {
        first = figure_now(), took_first = true;
        host.press(' ');
      } else if (line == demo::kLineQuestion && !took_grown) {
        grown = figure_now(), took_grown = true;
        host.request_quit();
      }
    };
  };
  const int code = rt::run_program(host, {demo::kTitle.bytes, $BAS_MAIN}, o);
  return code == 0 && took_first && took_grown;
}

// The screen's palette colours the program draws them in.
constexpr uint8_t kFigureColour = 11, kOutlineColour = 5, kGuideColour = 7;

// A line `width` pixels wide: the runtime's line drawn side by side.
void thick_line(rt::Screen& s, int x1, int y1, int x2, int y2, int width, uint8_t colour) {
  for (int dy = 0; dy < width; ++dy)
    for (int dx = 0; dx < width; ++dx)
      rt::draw_line(s, x1 + dx, y1 + dy, x2 + dx, y2 + dy, colour);
}

void draw_icon(rt::Screen& s, int size, const Figure& first, const Figure& grown) {
  s.clear();
  // The origin stays at the top-left corner; the grown figure fills the square.
  float extent = 0;
  for (size_t i = 0; i < 5; ++i)
    extent = std::max({extent, grown.x[i], grown.y[i]});
  const int width = std::max(1, size / 48);
  const float scale = static_cast<float>(size - 1 - width - size / 16) / extent;
  auto px = [&](float v) { return static_cast<int>(std::lround(v * scale)); };
  auto outline = [&](const Figure& f, uint8_t colour) {
    for (size_t i = 0; i < 5; ++i) {
      const size_t j = (i + 1) % 5;
      thick_line(s, px(f.x[i]), px(f.y[i]), px(f.x[j]), px(f.y[j]), width, colour);
    }
  };
  if (size >= 64)  // at the smaller sizes the guide lines would fill the square
    for (size_t i = 0; i < 5; ++i)
      rt::draw_line(s, 0, 0, px(grown.x[i]), px(grown.y[i]), kGuideColour);
  outline(first, kOutlineColour);
  outline(grown, kFigureColour);
}

// A square picture of palette numbers, row by row.
using Pixels = std::vector<uint8_t>;

// The icon drawn at `drawn` pixels, each `zoom` times as wide, at (at, at) of a
// black square of `size`. The screen is 480 pixels high: a larger icon is a smaller
// one enlarged, and a maskable one keeps the picture inside the mask's circle.
Pixels icon_pixels(rt::Screen& s, int size, int drawn, int zoom, int at, const Figure& first,
                   const Figure& grown) {
  draw_icon(s, drawn, first, grown);
  Pixels pixels(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
  for (int y = 0; y < drawn * zoom; ++y)
    for (int x = 0; x < drawn * zoom; ++x)
      pixels[static_cast<size_t>((at + y) * size + at + x)] = s.at(x / zoom, y / zoom);
  return pixels;
}

bool write_icon(const std::string& path, const Pixels& pixels, int size) {
  std::array<uint8_t, 16 * 3> colours;
  for (size_t i = 0; i < 16; ++i) {
    colours[3 * i] = static_cast<uint8_t>(rt::kPalette[i] >> 16);
    colours[3 * i + 1] = static_cast<uint8_t>(rt::kPalette[i] >> 8);
    colours[3 * i + 2] = static_cast<uint8_t>(rt::kPalette[i]);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, colours.data()) != 0;
}

bool make_folder(const std::string& d) {
  if (mkdir(d.c_str(), 0755) == 0 || errno == EEXIST) return true;
  std::fprintf(stderr, "sf_make_icons: cannot make %s: %s\n", d.c_str(), std::strerror(errno));
  return false;
}

bool write(const std::string& path, const Pixels& pixels, int size) {
  if (write_icon(path, pixels, size)) return true;
  std::fprintf(stderr, "sf_make_icons: cannot write %s\n", path.c_str());
  return false;
}

struct WebIcon {
  const char* name;
  int size, drawn, zoom, at;
};
// A maskable icon's safe zone is the circle of 80 % of its width: 288 px, the square's
// diagonal 407 px, fits inside it for 512.
constexpr WebIcon kWebIcons[] = {
    {"icon-192.png", 192, 192, 1, 0},
    {"icon-512.png", 512, 256, 2, 0},
    {"icon-maskable-512.png", 512, 288, 1, 112},
    {"apple-touch-icon.png", 180, 180, 1, 0},
};

}  // namespace

int main(int argc, char** argv) {
  const bool web = argc == 3 && std::strcmp(argv[1], "--web") == 0;
  if (argc != 2 && !web) {
    std::fprintf(stderr, "usage: sf_make_icons [--web] FOLDER\n");
    return 2;
  }
  Figure first, grown;
  if (!figures_of_the_program(first, grown)) {
    std::fprintf(stderr, "sf_make_icons: the demonstration did not reach its question\n");
    return 1;
  }
  const std::string folder = argv[web ? 2 : 1];
  rt::Screen screen;
  if (web) {
    if (!make_folder(folder)) return 1;
    for (const WebIcon& i : kWebIcons)
      if (!write(folder + "/" + i.name,
                 icon_pixels(screen, i.size, i.drawn, i.zoom, i.at, first, grown), i.size))
        return 1;
    return 0;
  }
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string dir = folder + "/" + std::to_string(size) + "x" + std::to_string(size);
    for (const std::string& d : {folder, dir, dir + "/apps"})
      if (!make_folder(d)) return 1;
    if (!write(dir + "/apps/similar-figures.png",
               icon_pixels(screen, size, size, 1, 0, first, grown), size))
      return 1;
  }
  return 0;
}
