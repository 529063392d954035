// sf_page_values: prints, as a CMake script, what the web page is written with that
// the program defines: the screen's size, the palette, the title, the page's own
// texts in Japanese and English (locale/catalogue), the numbers its script and
// the program exchange (modifier bits, what a key press asks of the page, pointer
// events, the key text's slots), the notes' times and the paces, each escaped for
// where it goes. The page's build includes it, so that the page holds no copy.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "demo/texts.h"
#include "hosts/kit/controls.h"
#include "hosts/kit/press_gesture.h"
#include "hosts/kit/window_note.h"
#include "hosts/web/dom_keys.h"
#include "locale/catalogue.h"
#include "locale/text_encoding.h"
#include "runtime/pace.h"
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

// A JavaScript object of names and numbers: { a: 1, b: 2 }.
template <typename Pairs>
std::string js_object(const Pairs& pairs) {
  std::string out;
  for (const auto& [name, value] : pairs)
    out += (out.empty() ? "{ " : ", ") + std::string(name) + ": " +
           std::to_string(static_cast<long long>(value));
  return out + " }";
}

std::string number(double x) {
  char s[32];
  std::snprintf(s, sizeof s, "%g", x);
  return s;
}

// The pace select's choices, kPaces in their order, each "×" (in UTF-8) and the pace.
std::string pace_options() {
  std::string out;
  for (double p : rt::kPaces)
    out += "<option value=\"" + number(p) + "\">\xc3\x97" + number(p) + "</option>";
  return out;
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
  std::vector<std::pair<std::string_view, int>> mods;
  for (const rt::DomModName& m : rt::kDomModNames)
    mods.push_back({m.name, m.bit});
  // What sf_key_down answers that the page acts on itself.
  const std::pair<const char*, rt::PageKey> page_keys[] = {
      {"fullscreen", rt::PageKey::kFullscreen},
      {"screenshot", rt::PageKey::kScreenshot},
      {"leaveFullscreen", rt::PageKey::kLeaveFullscreen},
  };
  // The DOM's pointer events as sf_pointer's types.
  const std::pair<const char*, rt::PointerInput::Type> pointer_types[] = {
      {"pointerdown", rt::PointerInput::kDown},
      {"pointermove", rt::PointerInput::kMove},
      {"pointerup", rt::PointerInput::kUp},
      {"pointercancel", rt::PointerInput::kCancel},
  };
  std::printf("set(DOM_MODS %s)\n", cmake_quoted(js_object(mods)).c_str());
  std::printf("set(PAGE_KEYS %s)\n", cmake_quoted(js_object(page_keys)).c_str());
  std::printf("set(POINTER_TYPES %s)\n", cmake_quoted(js_object(pointer_types)).c_str());
  std::printf("set(KEY_TEXT_BYTES %d)\n", rt::kDomKeyTextBytes);
  std::printf("set(MOMENT_NOTE_MS %lld)\n", static_cast<long long>(rt::kMomentNoteNs / 1000000));
  std::printf("set(FAILURE_NOTE_MS %lld)\n", static_cast<long long>(rt::kFailureNoteNs / 1000000));
  std::printf("set(PACE_DEFAULT %s)\n", number(rt::Controls{}.pace).c_str());
  std::printf("set(PACE_OPTIONS %s)\n", cmake_quoted(pace_options()).c_str());
  return std::ferror(stdout) ? 1 : 0;
}
