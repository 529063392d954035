// The texts that tell of the options and keys, each written for its reader, agree
// with the catalogue: --help, both manual pages and the teacher's guide name every
// option and every window key, and the command line takes every option named.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/options.h"
#include "locale/catalogue.h"
#include "tools/man_page.h"

namespace {

using rt::Language;

// The page as man shows it: roff's escapes for the hyphen and a line's start undone.
// Copied a character at a time: replace() in place trips GCC 12's -Wrestrict.
std::string plain(const std::string& roff) {
  std::string out;
  for (size_t i = 0; i < roff.size(); ++i) {
    if (roff[i] == '\\' && i + 1 < roff.size() && (roff[i + 1] == '-' || roff[i + 1] == '&')) {
      if (roff[++i] == '-') out += '-';
      continue;
    }
    out += roff[i];
  }
  return out;
}

std::string guide() {
  std::ifstream in(SF_SOURCE_DIR "/README.ja.md");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(TextsAgree, EveryOptionAndKeyInTheHelpTheManualsAndTheGuide) {
  const std::string ja_guide = guide();
  ASSERT_FALSE(ja_guide.empty());
  for (Language l : {Language::kJapanese, Language::kEnglish}) {
    SCOPED_TRACE(l == Language::kJapanese ? "ja" : "en");
    const std::string man = plain(rt::man_page(l, "1"));
    const std::string help = rt::help_text(l);
    for (const rt::OptionText& o : rt::option_texts()) {
      SCOPED_TRACE(o.name);
      // In the manual each option is a paragraph's tag, its value beside it.
      EXPECT_NE(man.find(*o.value ? std::string(".BI ") + o.name + " \" " + o.value + "\""
                                  : std::string(".B ") + o.name + "\n"),
                std::string::npos);
      EXPECT_NE(man.find(".RB [ " + std::string(o.name)), std::string::npos);  // the synopsis
      EXPECT_NE(help.find("  " + std::string(o.name)), std::string::npos);
      EXPECT_NE(help.find(rt::say(l, o.does)), std::string::npos);
      if (l == Language::kJapanese) {
        EXPECT_NE(ja_guide.find(std::string("`") + o.name), std::string::npos);
      }
    }
    for (const rt::KeyText& k : rt::key_texts()) {
      SCOPED_TRACE(k.keys(l, false));
      EXPECT_NE(man.find(".B " + std::string(k.keys(l, false)) + "\n" + rt::say(l, k.does)),
                std::string::npos);
      EXPECT_NE(help.find(rt::say(l, k.does)), std::string::npos);
      if (l != Language::kJapanese) continue;
      // The guide names each key in bold, in its table of the window's keys.
      for (const std::string& name : rt::key_names(k.keys(l, false)))
        EXPECT_NE(ja_guide.find("**" + name + "**"), std::string::npos) << name;
    }
  }
}

TEST(TextsAgree, TheCommandLineTakesEveryOptionNamed) {
  for (const rt::OptionText& o : rt::option_texts()) {
    SCOPED_TRACE(o.name);
    // A value of the kind that the option's text names.
    const std::string value = std::string(o.value) == "N" ? "2" : "0.5";
    std::vector<const char*> args{"similar-figures", o.name};
    if (*o.value) args.push_back(value.c_str());
    EXPECT_EQ(rt::parse_options(static_cast<int>(args.size()), args.data()).error, "");
  }
}

TEST(TextsAgree, KeyNamesArePartedAsWritten) {
  EXPECT_EQ(rt::key_names("F11, Alt+Enter"), (std::vector<std::string>{"F11", "Alt+Enter"}));
  EXPECT_EQ(rt::key_names("F3 / F4"), (std::vector<std::string>{"F3", "F4"}));
  EXPECT_EQ(rt::key_names("Page Down、→、クリック"),
            (std::vector<std::string>{"Page Down", "→", "クリック"}));
  EXPECT_EQ(rt::key_names("Page Down, →, click"),
            (std::vector<std::string>{"Page Down", "→", "click"}));
}

}  // namespace
