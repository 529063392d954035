// How a window program is asked to open its window, from its command line.
#pragma once

#include <string>

#include "app/lesson_options.h"

namespace rt {

struct WindowOptions {
  int scale = 0;  // 0: the largest that fits the desktop
  bool fullscreen = false;
  bool integer = false;     // whole multiples of the screen only, with wider bars
  double pace = 1;          // one of kPaces (runtime/pace.h)
  std::string font_folder;  // the fonts of the window's own notes
  LessonOptions lesson;     // recorded, or played from its log
};

}  // namespace rt
