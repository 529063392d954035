/*
 * Builds the whole manual page as one string of roff, section by section, for the language and
 * version given. Catalogue texts pass through said(), which looks them up and escapes them with
 * roff(); the requests around them are written here as they stand. Each piece appended ends with a
 * newline, because roff knows a request only at the start of a line.
 */
#include "tools/man_page.h"

#include <string>

namespace rt {

namespace {

// Text for roff: a backslash and a hyphen as themselves, no line taken for a
// request, and a Japanese text's lines run on without a space.
std::string roff(const std::string& text, Language language) {
  std::string out;
  // Stays false after the first character: newlines in the text are folded away, so the result is
  // one output line. In English, ".a-b\nc" becomes "\&.a\-b c".
  bool line_start = true;
  for (char c : text) {
    if (line_start && (c == '.' || c == '\'')) out += "\\&";
    line_start = false;
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else if (c == '\n')
      out += language == Language::kJapanese ? "" : " ";
    else
      out += c;
  }
  return out;
}

std::string said(Language language, Msg m) {
  return roff(say(language, m), language);
}

}  // namespace

std::string man_page(Language l, const std::string& version) {
  std::string out = ".\\\" Written by sf_man_page from the program's catalogue of texts.\n";
  // Japanese text breaks between its characters (groff's rules for Japanese).
  if (l == Language::kJapanese) out += ".if \\n(.g .mso ja.tmac\n";
  out += ".TH SIMILAR\\-FIGURES 1 \"\" \"similar\\-figures " + roff(version, l) + "\" \"" +
         said(l, Msg::kManSection) + "\"\n";
  // The form "name \- summary" on one line is what whatis and apropos index.
  out +=
      ".SH " + said(l, Msg::kManName) + "\nsimilar\\-figures \\- " + said(l, Msg::kSummary) + "\n";
  out += ".SH " + said(l, Msg::kManSynopsis) + "\n.B similar\\-figures\n";
  // An empty value marks an option that takes none; it must not be null. .RB and .IR join their
  // arguments without spaces, so "--x" with value "N" shows as "[--x N]".
  for (const OptionText& o : option_texts())
    out += *o.value ? ".RB [ " + roff(o.name, l) + "\n.IR " + o.value + " ]\n"
                    : ".RB [ " + roff(o.name, l) + " ]\n";
  out += ".SH " + said(l, Msg::kManDescription) + "\n" + said(l, Msg::kManDescriptionText) + "\n";
  out += ".SH " + said(l, Msg::kManOptions) + "\n";
  for (const OptionText& o : option_texts()) {
    // The quotes keep the space before the value, which .BI would otherwise close up.
    out += *o.value ? ".TP\n.BI " + roff(o.name, l) + " \" " + o.value + "\"\n"
                    : ".TP\n.B " + roff(o.name, l) + "\n";
    out += said(l, o.does) + "\n";
  }
  out += ".SH " + said(l, Msg::kManLessonKeys) + "\n" + said(l, Msg::kLessonKeys) + "\n";
  out += ".SH " + said(l, Msg::kManWindowKeys) + "\n" + said(l, Msg::kManWindowKeysText) + "\n";
  // .TP takes the next line as its tag and what follows as the indented text, so the keys must
  // stay on one line.
  for (const KeyText& k : key_texts())
    out += ".TP\n.B " + roff(k.keys(l, false), l) + "\n" + said(l, k.does) + "\n";
  out += ".SH " + said(l, Msg::kManPictures) + "\n" + said(l, Msg::kManPicturesText) + "\n";
  out += ".SH " + said(l, Msg::kManEnvironment) + "\n.TP\n.B LC_ALL, LC_MESSAGES, LANG\n" +
         said(l, Msg::kManLanguageVariables) + "\n.TP\n.B SIMILAR_FIGURES_FONT_DIR\n" +
         said(l, Msg::kManFontFolder) + "\n";
  out += ".SH " + said(l, Msg::kManExitStatus) + "\n" + said(l, Msg::kManExitStatusText) + "\n";
  out += ".SH " + said(l, Msg::kManFiles) +
         "\n.TP\n.I /usr/share/fonts/X11/misc/shnmk16.pcf.gz, shnm8x16r.pcf.gz\n" +
         said(l, Msg::kManFontFiles) + "\n";
  out += ".SH " + said(l, Msg::kManSeeAlso) + "\n" + said(l, Msg::kManSeeAlsoText) + "\n";
  return out;
}

}  // namespace rt
