/*
 * Draws the 16 palette colours on an X11 window of 8 bits a pixel or fewer. open() checks the
 * window and turns the palette into colour map cells, by writing the map itself or by asking for
 * shared cells. The caller then draws into the memory target() hands out, and put() sends a
 * rectangle of it to the window. Image, pixels and cells share one State, which nearest() also
 * reads.
 */
#include "hosts/sdl/x11_canvas.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <climits>
#include <vector>

namespace rt {

struct X11Canvas::State {
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  XImage* image = nullptr;
  std::vector<char> pixels;
  std::array<uint32_t, 16> cells{};
};

namespace {

// The nearest of the 16 colours: a display of 256 colours has no room to mix.
uint32_t nearest(const void* state, uint32_t rgb) {
  const auto* s = static_cast<const X11Canvas::State*>(state);
  int best = 0, best_d = INT_MAX;
  for (int i = 0; i < 16; ++i) {
    const uint32_t p = kPalette[static_cast<size_t>(i)];
    int d = 0;
    for (int k = 0; k < 24; k += 8) {
      const int c = static_cast<int>(rgb >> k & 0xFF) - static_cast<int>(p >> k & 0xFF);
      d += c * c;
    }
    // Strictly less, so of two colours equally far the lower index wins.
    if (d < best_d) {
      best_d = d;
      best = i;
    }
  }
  return s->cells[static_cast<size_t>(best)];
}

void drop_image(X11Canvas::State& s) {
  if (s.image) {
    s.image->data = nullptr;  // the vector's, not Xlib's to free
    XDestroyImage(s.image);
    s.image = nullptr;
  }
}

}  // namespace

std::unique_ptr<X11Canvas> X11Canvas::open(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  auto s = std::make_unique<State>();
  s->display = info.info.x11.display;
  s->window = info.info.x11.window;
  XWindowAttributes a;
  if (!XGetWindowAttributes(s->display, s->window, &a) || a.depth > 8) return nullptr;
  s->visual = a.visual;
  s->depth = a.depth;
  Colormap map = a.colormap;
  if (map == None) map = DefaultColormap(s->display, DefaultScreen(s->display));
  if (a.visual->c_class == DirectColor) {
    // SDL made the window's colour map its own, every cell writable: each channel
    // has a table of its own, and the 16 colours use 4 levels of each.
    const unsigned long masks[3] = {a.visual->red_mask, a.visual->green_mask, a.visual->blue_mask};
    int shifts[3];
    for (int k = 0; k < 3; ++k) {
      shifts[k] = 0;
      while (masks[k] && !(masks[k] >> shifts[k] & 1))
        ++shifts[k];
      // Four levels need two bits: a mask of 0xC0 shifts down to 3 and passes, a single bit or an
      // empty mask does not.
      if ((masks[k] >> shifts[k]) < 3) return nullptr;
    }
    constexpr unsigned short kLevels[4] = {0x0000, 0x5555, 0xAAAA, 0xFFFF};
    XColor levels[4];
    for (unsigned long i = 0; i < 4; ++i) {
      levels[i] = {};
      // One entry writes the same level into all three channels' tables. With masks 0x07, 0x38 and
      // 0xC0 the shifts are 0, 3 and 6, and level 2 goes to pixel 2 + 16 + 128 = 146.
      levels[i].pixel = i << shifts[0] | i << shifts[1] | i << shifts[2];
      levels[i].red = levels[i].green = levels[i].blue = kLevels[i];
      levels[i].flags = DoRed | DoGreen | DoBlue;
    }
    XStoreColors(s->display, map, levels, 4);
    for (size_t i = 0; i < 16; ++i) {
      const uint32_t rgb = kPalette[i];
      // Dividing by 0x55 gives each channel's level, 0 to 3: with those same shifts 0xAA5500
      // becomes 2 + 8 + 0 = 10.
      s->cells[i] = static_cast<uint32_t>((rgb >> 16 & 0xFF) / 0x55 << shifts[0] |
                                          (rgb >> 8 & 0xFF) / 0x55 << shifts[1] |
                                          (rgb & 0xFF) / 0x55 << shifts[2]);
    }
  } else {
    // A shared colour map: a read-only cell for each of the 16 colours.
    for (size_t i = 0; i < 16; ++i) {
      XColor c{};
      // X takes 16 bits a channel; times 0x101 repeats the byte, so 0xAA becomes 0xAAAA.
      c.red = static_cast<unsigned short>((kPalette[i] >> 16 & 0xFF) * 0x101);
      c.green = static_cast<unsigned short>((kPalette[i] >> 8 & 0xFF) * 0x101);
      c.blue = static_cast<unsigned short>((kPalette[i] & 0xFF) * 0x101);
      c.flags = DoRed | DoGreen | DoBlue;
      if (!XAllocColor(s->display, map, &c)) return nullptr;
      s->cells[i] = static_cast<uint32_t>(c.pixel);
    }
  }
  s->gc = XCreateGC(s->display, s->window, 0, nullptr);
  if (!s->gc) return nullptr;
  return std::unique_ptr<X11Canvas>(new X11Canvas(std::move(s)));
}

X11Canvas::X11Canvas(std::unique_ptr<State> s) : s_(std::move(s)) {
  colours_.palette = s_->cells;
  colours_.map = nearest;
  // nearest() casts this pointer back to State, which s_ keeps alive as long as the canvas.
  colours_.format = s_.get();
}

X11Canvas::~X11Canvas() {
  drop_image(*s_);
  if (s_->gc) XFreeGC(s_->display, s_->gc);
}

bool X11Canvas::target(int w, int h, Target& t) {
  if (w <= 0 || h <= 0) return false;
  if (!s_->image || s_->image->width != w || s_->image->height != h) {
    // The old image goes first, since assign() may move the pixels it points at. The new ones are
    // zeroed, so a change of size loses what was drawn.
    drop_image(*s_);
    s_->pixels.assign(static_cast<size_t>(w) * h, 0);
    s_->image =
        XCreateImage(s_->display, s_->visual, static_cast<unsigned>(s_->depth), ZPixmap, 0,
                     s_->pixels.data(), static_cast<unsigned>(w), static_cast<unsigned>(h), 8, w);
    if (!s_->image) return false;
    // The Target counts one byte a pixel, so a display that packs shallow visuals tighter is
    // refused.
    if (s_->image->bits_per_pixel != 8) {
      drop_image(*s_);
      return false;
    }
  }
  t = {reinterpret_cast<uint8_t*>(s_->pixels.data()), w, h, s_->image->bytes_per_line, 1};
  return true;
}

void X11Canvas::put(const Rect& r) {
  if (!s_->image || r.empty()) return;
  XPutImage(s_->display, s_->window, s_->gc, s_->image, r.x, r.y, r.x, r.y,
            static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
  XFlush(s_->display);
}

}  // namespace rt
