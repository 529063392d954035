/*
 * Lays a message and its one button out as a small picture in palette numbers, then shows that
 * picture in a window of its own and waits there until it is closed. show_message_box() picks the
 * font, has box_picture() draw the text once at scale 1, and chooses a whole scale for the
 * desktop. paint() enlarges the finished picture into the window, at first and again after an
 * exposure or a size change, so nothing is laid out twice. Clicks are divided by the same scale to
 * meet the button's rectangle.
 */
#include "hosts/sdl/message_box.h"

#include <algorithm>
#include <memory>

#include "hosts/kit/window_note.h"
#include "hosts/sdl/x11_canvas.h"
#include "hosts/sdl/x11_window.h"
#include "locale/catalogue.h"
#include "locale/text_encoding.h"
#include "runtime/host.h"
#include "runtime/screen.h"
#include "runtime/text.h"

namespace rt {

namespace {

constexpr int kMargin = 16, kLineH = 18, kButtonH = 24, kColumns = 60;

int width_of(const Font& font, const std::string& sjis) {
  return text_width(font, reinterpret_cast<const uint8_t*>(sjis.data()), sjis.size());
}

void draw(Screen& s, const Font& font, const std::string& sjis, int x, int y) {
  draw_text(s, font, reinterpret_cast<const uint8_t*>(sjis.data()), sjis.size(), x, y, 15);
}

// Takes the format as const void* so that it fits colours.map. The colour is 0xRRGGBB: 0x123456
// gives red 0x12, green 0x34, blue 0x56.
uint32_t map_rgb(const void* format, uint32_t rgb) {
  return SDL_MapRGB(static_cast<const SDL_PixelFormat*>(format), rgb >> 16 & 0xFF, rgb >> 8 & 0xFF,
                    rgb & 0xFF);
}

// The box's pixels at `scale` into its window; false when the window has none.
bool paint(SDL_Window* window, X11Canvas* canvas, const BoxPicture& box, int scale) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  Target target;
  Colours colours;
  SDL_Surface* surface = nullptr;
  if (canvas) {
    if (!canvas->target(w, h, target)) return false;
    colours = canvas->colours();
  } else {
    // Fetched anew at each paint, because SDL invalidates a window's surface when the window is
    // resized.
    surface = SDL_GetWindowSurface(window);
    if (!surface) return false;
    for (size_t i = 0; i < colours.palette.size(); ++i)
      colours.palette[i] = map_rgb(surface->format, kPalette[i]);
    colours.map = map_rgb;
    colours.format = surface->format;
    target = {static_cast<uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch,
              surface->format->BytesPerPixel};
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  }
  put_block(box.pixels.data(), box.w, box.h, 0, 0, scale, colours, target);
  if (canvas) {
    canvas->put({0, 0, target.w, target.h});
    return true;
  }
  // The lock has to go before SDL copies the surface to the window.
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return SDL_UpdateWindowSurface(window) == 0;
}

// One dot wide and wholly inside r: with x 10 and w 64 the sides are columns 10 and 73.
void frame(Screen& s, const Rect& r, uint8_t colour) {
  for (int x = r.x; x < r.x + r.w; ++x) {
    s.set(x, r.y, colour);
    s.set(x, r.y + r.h - 1, colour);
  }
  for (int y = r.y; y < r.y + r.h; ++y) {
    s.set(r.x, y, colour);
    s.set(r.x + r.w - 1, y, colour);
  }
}

}  // namespace

// Only a StartupError leads to the baked glyphs; any other exception passes to the caller.
std::unique_ptr<Font> box_font(const std::string& folder) {
  try {
    return load_font(folder);
  } catch (const StartupError&) {
    return message_font();  // the files are what is missing: the box still reads
  }
}

BoxPicture box_picture(const Font& font, const std::string& text_sjis,
                       const std::string& button_sjis) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text_sjis.size()) {
    // Without a further '\n' the line ends at the text's size, and start then steps past it and
    // ends the loop: "A\nB" gives 0 to 1, then 2 to 3, then start is 4. No second byte of a
    // Shift-JIS character is 0x0A, so the search splits none.
    const size_t end = std::min(text_sjis.find('\n', start), text_sjis.size());
    for (const std::string& l : wrapped(text_sjis.substr(start, end - start), kColumns))
      lines.push_back(l);
    start = end + 1;
  }
  while (lines.size() > 1 && lines.back().empty())
    lines.pop_back();
  // As many lines as the box holds with its button below them.
  const size_t most = (kScreenH - 3 * kMargin - kButtonH + 2) / kLineH;
  // Text beyond that is cut from the end, so the button keeps its place.
  if (lines.size() > most) lines.resize(most);

  int text_w = 0;
  for (const std::string& l : lines)
    text_w = std::max(text_w, width_of(font, l));
  const int label_w = width_of(font, button_sjis);
  BoxPicture box;
  // 16 dots on each side of the label, but at least 64: a label of 40 gives 72, one of 20 gives
  // 64.
  box.button.w = std::max(64, label_w + 32);
  box.button.h = kButtonH;
  box.w = std::min(kScreenW, std::max(text_w, box.button.w) + 2 * kMargin);
  // Lines stand 18 apart but glyphs are 16 high, so the last line's gap is taken off: three lines
  // need 52, the box 52 + 48 + 24 = 124, and its button starts at 84, one margin below the text.
  const int text_h = static_cast<int>(lines.size()) * kLineH - (kLineH - 16);
  box.h = std::min(kScreenH, text_h + 3 * kMargin + kButtonH);
  box.button.x = (box.w - box.button.w) / 2;
  box.button.y = box.h - kMargin - kButtonH;

  Screen s;
  for (size_t i = 0; i < lines.size(); ++i)
    draw(s, font, lines[i], kMargin, kMargin + static_cast<int>(i) * kLineH);
  // A grey edge, so that the box stands out on a black desktop without a frame.
  frame(s, {0, 0, box.w, box.h}, 7);
  const Rect& b = box.button;
  frame(s, b, 15);
  draw(s, font, button_sjis, b.x + (b.w - label_w) / 2, b.y + (b.h - 16) / 2);
  // The drawing is cut to the box's top left part, its rows packed box.w apart, as paint() passes
  // them on.
  box.pixels.resize(static_cast<size_t>(box.w) * box.h);
  for (int y = 0; y < box.h; ++y)
    for (int x = 0; x < box.w; ++x)
      box.pixels[static_cast<size_t>(y) * box.w + x] = s.at(x, y);
  return box;
}

bool show_message_box(const std::string& title_utf8, const std::string& text_utf8,
                      const std::string& font_folder, SDL_Window* parent) {
  const std::unique_ptr<Font> font = box_font(font_folder);
  const BoxPicture box =
      box_picture(*font, utf8_to_sjis(text_utf8), utf8_to_sjis(say(Msg::kBoxClose)));

  // As large as the picture's own text would be on this desktop.
  const int display = parent ? std::max(0, SDL_GetWindowDisplayIndex(parent)) : 0;
  SDL_Rect usable{0, 0, kScreenW, kScreenH};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
  int scale = std::max(1, std::min(usable.w / kScreenW, usable.h / kScreenH));
  while (scale > 1 && (box.w * scale > usable.w || box.h * scale > usable.h))
    --scale;

  // Created hidden, so that title and modality are set before it appears.
  SDL_Window* window = SDL_CreateWindow(title_utf8.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                        SDL_WINDOWPOS_CENTERED_DISPLAY(display), box.w * scale,
                                        box.h * scale, SDL_WINDOW_HIDDEN);
  if (!window) return false;
  x11_set_legacy_title(window, title_utf8);
  if (parent && (SDL_GetWindowFlags(parent) & SDL_WINDOW_SHOWN))
    SDL_SetWindowModalFor(window, parent);
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
  // A display of 256 colours gets no surface from SDL (as for the window itself).
  const SDL_Surface* surface = SDL_GetWindowSurface(window);
  std::unique_ptr<X11Canvas> canvas;
  if (!surface || SDL_ISPIXELFORMAT_INDEXED(surface->format->format))
    canvas = X11Canvas::open(window);
  if (!paint(window, canvas.get(), box, scale)) {
    SDL_DestroyWindow(window);
    return false;
  }

  const Uint32 id = SDL_GetWindowID(window);
  for (bool open = true; open && !quit_signalled();) {
    SDL_Event e;
    // The wait is cut at 100 ms so that quit_signalled() is asked again even when no event comes.
    if (!SDL_WaitEventTimeout(&e, 100)) continue;
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        // SDL sends SDL_QUIT only for the last window closed, so with a parent open this event is
        // what ends the box.
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        if (e.window.windowID == id && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                        e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
          paint(window, canvas.get(), box, scale);
        break;
      case SDL_KEYDOWN: {
        const SDL_Keycode k = e.key.keysym.sym;
        if (e.key.windowID == id && !e.key.repeat &&
            (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE || k == SDLK_ESCAPE))
          open = false;
        break;
      }
      case SDL_MOUSEBUTTONUP: {
        const Rect& b = box.button;
        // Window pixels back to the picture's dots: at scale 3, x 100 is dot 33.
        const int x = e.button.x / scale, y = e.button.y / scale;
        if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT && x >= b.x &&
            x < b.x + b.w && y >= b.y && y < b.y + b.h)
          open = false;
        break;
      }
      default:
        break;
    }
  }
  SDL_DestroyWindow(window);
  return true;
}

}  // namespace rt
