/*
 * Turns the window keys' messages into finished UTF-8 strings by asking the catalogue in one of
 * two languages. The Japanese flag that callers pass is mapped to a catalogue language first; the
 * help is built from the shared key table, the other notes from single messages.
 */
#include "hosts/kit/window_help.h"

#include <cstdio>

#include "locale/catalogue.h"

namespace rt {

namespace {

Language language(bool japanese) {
  return japanese ? Language::kJapanese : Language::kEnglish;
}

}  // namespace

bool user_language_japanese() {
  return user_language() == Language::kJapanese;
}

std::string paused_note(bool japanese) {
  return say(language(japanese), Msg::kPaused);
}

std::string paused_kept_note(bool japanese) {
  return say(language(japanese), Msg::kPausedKept);
}

std::string paused_title_in(const std::string& title_utf8, bool japanese) {
  return say(language(japanese), Msg::kPausedTitle, {title_utf8});
}

std::vector<std::string> help_lines(bool japanese, bool page) {
  const Language l = language(japanese);
  std::vector<std::string> lines;
  // A key whose text is empty for this language and page setting gets no line.
  for (const KeyText& k : key_texts())
    if (*k.keys(l, page))
      lines.push_back(std::string(k.keys(l, page)) + (japanese ? "：" : ": ") + say(l, k.does));
  // The page's own keys: a Chromebook has no F2 of its own, so Shift+Tab too.
  if (page) lines.push_back(say(l, Msg::kHelpToButtons));
  lines.push_back(say(l, Msg::kHelpCloses));
  return lines;
}

std::string pace_note(double pace, bool japanese) {
  char factor[16];
  // %g drops trailing zeros, so 2.0 reads "2" and 0.5 stays "0.5".
  std::snprintf(factor, sizeof factor, "%g", pace);
  return say(language(japanese), Msg::kPaceNote, {factor});
}

}  // namespace rt
