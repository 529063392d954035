// The fonts baked into the program, for builds that cannot read the installed
// files (the browser, Windows). The folder is not read.
#include "runtime/font.h"

namespace rt {

std::unique_ptr<Font> load_font(const std::string&) {
  return message_font();  // the baked glyphs are the whole font
}

}  // namespace rt
