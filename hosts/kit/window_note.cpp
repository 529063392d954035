#include "hosts/kit/window_note.h"

#include <algorithm>

#include "runtime/font.h"
#include "runtime/sjis.h"
#include "runtime/text.h"

namespace rt {

namespace {

Rect unite(Rect a, Rect b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::vector<std::string> wrapped(const std::string& sjis, int columns) {
  std::vector<std::string> lines;
  std::string rest = sjis;
  while (static_cast<int>(rest.size()) > columns) {
    // The bytes of the characters that fit, each as the drawing reads it.
    size_t fit = 0, space = std::string::npos;
    while (fit < rest.size()) {
      const size_t n =
          sjis_next(reinterpret_cast<const uint8_t*>(rest.data()) + fit, rest.size() - fit).bytes;
      // A character wider than the whole line still takes one, so that each goes on.
      if (static_cast<int>(fit + n) > columns && fit > 0) break;
      if (rest[fit] == ' ') space = fit;
      fit += n;
    }
    const size_t cut = space != std::string::npos && space > 0 ? space : fit;
    lines.push_back(rest.substr(0, cut));
    rest.erase(0, cut + (cut == space ? 1 : 0));
  }
  lines.push_back(rest);
  return lines;
}

WindowNote make_note(std::unique_ptr<Font>& font, const std::string& font_folder,
                     const std::vector<std::string>& lines) {
  WindowNote n;
  if (!font) {
    try {
      font = load_font(font_folder);
    } catch (const StartupError&) {
      return n;  // no font: the title and stdout still say it
    }
  }
  // Drawn as the program draws its text.
  const int margin = 4, line_h = 18;
  int text_w = 0;
  for (const std::string& l : lines)
    text_w =
        std::max(text_w, text_width(*font, reinterpret_cast<const uint8_t*>(l.data()), l.size()));
  n.w = std::min(kScreenW, text_w + 2 * margin);
  n.h = std::min(kScreenH, static_cast<int>(lines.size()) * line_h - (line_h - 16) + 2 * margin);
  Screen scratch;
  for (size_t i = 0; i < lines.size(); ++i)
    draw_text(scratch, *font, reinterpret_cast<const uint8_t*>(lines[i].data()), lines[i].size(),
              margin, margin + static_cast<int>(i) * line_h, 15);
  n.pixels.resize(static_cast<size_t>(n.w) * n.h);
  for (int y = 0; y < n.h; ++y)
    for (int x = 0; x < n.w; ++x)
      n.pixels[static_cast<size_t>(y) * n.w + x] = scratch.at(x, y);
  return n;
}

int note_scale(const Placement& p) {
  // The picture's own scale, to the nearest whole one: 1.6 (1075 x 768) draws the
  // notes at 2, as large as the picture's own text or a little larger.
  if (p.scale > 0) return p.scale;
  return std::max(1, (p.w + kScreenW / 2) / kScreenW);
}

Rect note_place(const WindowNote& n, int ww, int wh, const Placement& p, int& scale) {
  const int w = n.w, h = n.h;
  if (n.centred) {
    // As large as the picture's text, or less where the picture cannot hold it.
    scale = note_scale(p);
    while (scale > 1 && (w * scale > p.w || h * scale > p.h))
      --scale;
    return {p.x + (p.w - w * scale) / 2, p.y + (p.h - h * scale) / 2, w * scale, h * scale};
  }
  // As large as the picture's text, in the bar below the picture or the one to its
  // right where it fits, else over the picture's bottom-right corner; smaller only
  // where the window cannot hold it at that size.
  scale = note_scale(p);
  while (scale > 1 && (w * scale > ww || h * scale > wh))
    --scale;
  const int s = scale, bar_h = wh - (p.y + p.h), bar_w = ww - (p.x + p.w);
  if (bar_h >= h * s) return {(ww - w * s) / 2, p.y + p.h + (bar_h - h * s) / 2, w * s, h * s};
  if (bar_w >= w * s)
    return {p.x + p.w + (bar_w - w * s) / 2, std::max(0, p.y + p.h - h * s), w * s, h * s};
  return {std::max(0, p.x + p.w - w * s), std::max(0, p.y + p.h - h * s), w * s, h * s};
}

Rect draw_window(Scaler& scaler, const uint8_t* frame, Rect r, bool full, const WindowNote* note,
                 const Colours& colours, const Target& t, bool whole_only) {
  const Placement p = place(t.w, t.h, whole_only);
  Rect out = scaler.scale_into(frame, r, p, colours, t);
  if (note && note->shown()) {
    int s = 1;
    const Rect at = note_place(*note, t.w, t.h, p, s);
    // Drawn again whenever the picture under it was.
    const bool over =
        out.x < at.x + at.w && at.x < out.x + out.w && out.y < at.y + at.h && at.y < out.y + out.h;
    if (full || over) {
      put_block(note->pixels.data(), note->w, note->h, at.x, at.y, s, colours, t);
      out = unite(out, at);
    }
  }
  if (full) out = {0, 0, t.w, t.h};
  out.w = std::min(out.w, t.w - out.x);
  out.h = std::min(out.h, t.h - out.y);
  return out;
}

}  // namespace rt
