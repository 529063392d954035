#include "app/options.h"

#include <cstdlib>
#include <cstring>

#include "runtime/pace.h"

#ifndef SF_VERSION
#define SF_VERSION "0"
#endif

namespace rt {

#define SF_USAGE                                                                       \
  "usage: similar-figures [--fullscreen] [--scale N] [--integer] [--pace F] [--help] " \
  "[--version]"

const char kUsage[] = SF_USAGE;

const char kHelp[] = SF_USAGE
    "\n"
    "Shows similar figures: a pentagon enlarged about the top-left corner.\n"
    "  --fullscreen  start in fullscreen\n"
    "  --scale N     open the window at N times 672 x 480\n"
    "  --integer     show the picture only at whole multiples of 672 x 480\n"
    "  --pace F      run at F times the lesson's pace: 0.25, 0.5, 1 or 2\n"
    "Keys: any key starts; Y repeats the introduction; Enter records AB and CD;\n"
    "in the closing menu 1 ends, 5 draws the guide lines, 9 starts again.\n"
    "Alt+Enter or F11 fullscreen (Esc leaves it), F12 or Ctrl+S saves the screen as\n"
    "PNG, Pause or F9 pauses, F10 steps on to the next picture while paused, F3 and\n"
    "F4 slower and faster, F1 shows the keys; Page Down, the right arrow and a\n"
    "click on the picture act as Enter.\n";

Options parse_options(int argc, const char* const* argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--fullscreen") == 0) {
      o.window.fullscreen = true;
    } else if (std::strcmp(a, "--integer") == 0) {
      o.window.integer = true;
    } else if (std::strcmp(a, "--help") == 0) {
      o.help = true;
    } else if (std::strcmp(a, "--version") == 0) {
      o.version = true;
    } else if (std::strcmp(a, "--scale") == 0 || std::strncmp(a, "--scale=", 8) == 0) {
      const char* v = a[7] == '=' ? a + 8 : (i + 1 < argc ? argv[++i] : "");
      char* end = nullptr;
      const long n = std::strtol(v, &end, 10);
      if (*v == '\0' || *end != '\0' || n < 1 || n > 16) {
        o.error = "--scale takes a whole number from 1 to 16";
        return o;
      }
      o.window.scale = static_cast<int>(n);
    } else if (std::strcmp(a, "--pace") == 0 || std::strncmp(a, "--pace=", 7) == 0) {
      const char* v = a[6] == '=' ? a + 7 : (i + 1 < argc ? argv[++i] : "");
      char* end = nullptr;
      const double f = std::strtod(v, &end);
      if (*v == '\0' || *end != '\0' || !known_pace(f)) {
        o.error = "--pace takes 0.25, 0.5, 1 or 2";
        return o;
      }
      o.window.pace = f;
    } else {
      o.error = std::string("unknown option ") + a;
      return o;
    }
  }
  return o;
}

int answer_options(const Options& o, const std::function<void(const std::string&, bool)>& tell) {
  if (!o.error.empty()) {
    tell("similar-figures: " + o.error + "; " + kUsage + "\n", true);
    return 2;
  }
  if (o.help) {
    tell(kHelp, false);
    return 0;
  }
  if (o.version) {
    tell("similar-figures " SF_VERSION "\n", false);
    return 0;
  }
  return -1;
}

}  // namespace rt
