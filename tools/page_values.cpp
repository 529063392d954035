// sf_page_values: prints, as a CMake script, what the web page is written with that
// the program defines: the screen's size, the palette, the title and the page's own
// texts in Japanese and English (locale/catalogue), each escaped for where it
// goes. The page's build includes it, so that the page holds no copy.
#include <cstdio>
#include <string>

#include "demo/texts.h"
#include "locale/catalogue.h"
#include "locale/text_encoding.h"
#include "runtime/screen.h"

namespace {

std::string html_escaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// The inside of a JSON string.
std::string json_escaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char u[8];
      std::snprintf(u, sizeof u, "\\u%04x", static_cast<unsigned>(c));
      out += u;
    } else {
      out += c;
    }
  }
  return out;
}

// A quoted CMake argument.
std::string cmake_quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\' || c == '$') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The page's texts in one language, as a JavaScript object of their names.
std::string page_texts(rt::Language language) {
  std::string out = "{";
  for (int i = 0; i < static_cast<int>(rt::Msg::kCount); ++i) {
    const auto m = static_cast<rt::Msg>(i);
    if (!rt::catalogue_entry(m).page) continue;
    out += (out.size() > 1 ? ", " : "") + std::string(rt::catalogue_entry(m).name) + ": \"" +
           json_escaped(rt::say(language, m)) + "\"";
  }
  return out + "}";
}

}  // namespace

int main() {
  std::string palette;
  for (uint32_t c : rt::kPalette) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%s0x%06x", palette.empty() ? "" : ", ", c);
    palette += hex;
  }
  const std::string title =
      rt::sjis_to_utf8({demo::kTitle.bytes, static_cast<size_t>(demo::kTitle.length)});
  std::printf("# What the page is written with, from the program: tools/page_values.cpp.\n");
  std::printf("set(SCREEN_W %d)\nset(SCREEN_H %d)\n", rt::kScreenW, rt::kScreenH);
  std::printf("set(PALETTE %s)\n", cmake_quoted(palette).c_str());
  std::printf("set(TITLE_HTML %s)\n", cmake_quoted(html_escaped(title)).c_str());
  std::printf("set(TITLE_JSON %s)\n", cmake_quoted(json_escaped(title)).c_str());
  std::printf("set(TEXTS_JA %s)\n", cmake_quoted(page_texts(rt::Language::kJapanese)).c_str());
  std::printf("set(TEXTS_EN %s)\n", cmake_quoted(page_texts(rt::Language::kEnglish)).c_str());
  return std::ferror(stdout) ? 1 : 0;
}
