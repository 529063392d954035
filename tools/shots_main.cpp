// similar-figures-shots: plays a key script through the demonstration in virtual
// time and writes PNG pictures of the moments it names.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hosts/linux/png.h"
#include "runtime/startup.h"
#include "tools/shot_script.h"

namespace {
const char kUsage[] = "usage: similar-figures-shots [--out FOLDER] SCRIPT";
}

int main(int argc, char** argv) {
  std::string out = ".", text;
  bool have_text = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("%s\nRuns the demonstration without a window, one pass a microsecond.\n\n%s",
                  kUsage, shots::kSyntax);
      return 0;
    }
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (!have_text && argv[i][0] != '-') {
      text = argv[i];
      have_text = true;
    } else {
      std::fprintf(stderr, "similar-figures-shots: unexpected %s; %s\n", argv[i], kUsage);
      return 2;
    }
  }
  if (!have_text) {
    std::fprintf(stderr, "similar-figures-shots: no script; %s\n", kUsage);
    return 2;
  }
  const shots::Script script = shots::parse(text);
  if (!script.error.empty()) {
    std::fprintf(stderr, "similar-figures-shots: bad script at %s\n", script.error.c_str());
    return 2;
  }
  const shots::Result r = shots::play(script, rt::font_folder());
  if (!r.error.empty()) {
    std::fprintf(stderr, "similar-figures-shots: %s; nothing written\n", r.error.c_str());
    return 1;
  }
  if (r.exit_code != 0) return r.exit_code;
  for (const auto& [name, screen] : r.shots) {
    const std::string path = out + "/" + name + ".png";
    if (!rt::write_png(path, screen.data(), false)) {
      std::fprintf(stderr, "similar-figures-shots: cannot write %s: %s\n", path.c_str(),
                   std::strerror(errno));
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
