// The Linux window's boxes: a start-up failure, the fatal error. SDL's own box
// draws its text with the X server's core fonts, which on a plain desktop have no
// Japanese (it shows only its button); this one draws it with the program's own
// 16-dot font, white on black as the window's notes, at the scale the picture
// would have on that desktop, with one button.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hosts/kit/scaler.h"
#include "runtime/font.h"

namespace rt {

// A box's picture in palette numbers: the text's lines, then its button.
struct BoxPicture {
  std::vector<uint8_t> pixels;  // w x h
  int w = 0, h = 0;
  Rect button;
};

// The font of `folder`, or the glyphs baked for the messages where that cannot be
// read.
std::unique_ptr<Font> box_font(const std::string& folder);

// The Shift-JIS text (lines broken at '\n' and where they are too long) over the
// button labelled `button_sjis`.
BoxPicture box_picture(const Font& font, const std::string& text_sjis,
                       const std::string& button_sjis);

// Shows the box on SDL's display (its video started) until it is closed: by its
// button, Enter, Space or Esc, its window's close, or a signal that ends the
// program. Modal over `parent` when that is given and shown; in box_font(). False
// when it could not be shown.
bool show_message_box(const std::string& title_utf8, const std::string& text_utf8,
                      const std::string& font_folder, SDL_Window* parent);

}  // namespace rt
