// sf_man_page: writes the manual page in Japanese or English (tools/man_page.h).
// Usage: sf_man_page ja|en VERSION > similar-figures.1
#include <cstdio>
#include <cstring>

#include "tools/man_page.h"

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "ja") != 0 && std::strcmp(argv[1], "en") != 0)) {
    std::fprintf(stderr, "usage: sf_man_page ja|en VERSION\n");
    return 2;
  }
  const bool ja = std::strcmp(argv[1], "ja") == 0;
  std::fputs(rt::man_page(ja ? rt::Language::kJapanese : rt::Language::kEnglish, argv[2]).c_str(),
             stdout);
  return std::ferror(stdout) ? 1 : 0;
}
