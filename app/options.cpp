#include "app/options.h"

#include <cstdlib>
#include <cstring>

namespace rt {

const char kUsage[] = "usage: similar-figures [--fullscreen] [--scale N] [--help] [--version]";

Options parse_options(int argc, const char* const* argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--fullscreen") == 0) {
      o.window.fullscreen = true;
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
    } else {
      o.error = std::string("unknown option ") + a;
      return o;
    }
  }
  return o;
}

}  // namespace rt
