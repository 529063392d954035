// Drawing on an X11 window that SDL gives no surface for: a display of 256
// colours (8 bits a pixel, a colour map), common on old X terminals and some VNC
// servers. The picture is drawn into an image of the window's size whose pixels
// are the colour map's cells for the 16 colours, and sent with XPutImage.
#pragma once

#include <SDL.h>

#include <memory>

#include "hosts/kit/scaler.h"

namespace rt {

class X11Canvas {
 public:
  // nullptr when the window is not on X11, or its visual is not of 8 bits a pixel
  // or fewer, or the colours cannot be had.
  static std::unique_ptr<X11Canvas> open(SDL_Window* window);
  ~X11Canvas();

  // The image for a window of w x h, made anew when the size changed; false when
  // it cannot be made.
  bool target(int w, int h, Target& t);
  // The 16 colours as the colour map's cells; others as the nearest of them.
  const Colours& colours() const { return colours_; }
  // Sends the rectangle r of the image to the window.
  void put(const Rect& r);

  struct State;

 private:
  explicit X11Canvas(std::unique_ptr<State> s);
  std::unique_ptr<State> s_;
  Colours colours_;
};

}  // namespace rt
