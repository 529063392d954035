// The command line.
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "locale/catalogue.h"

namespace {

// Puts a program name in front, since parse_options takes argc and argv as main gets them, so each
// case lists only what a user types. The list is taken by value, so the insert leaves the caller's
// own untouched.
rt::Options parse(std::vector<const char*> args) {
  args.insert(args.begin(), "similar-figures");
  return rt::parse_options(static_cast<int>(args.size()), args.data());
}

TEST(Options, Accepted) {
  EXPECT_TRUE(parse({}).error.empty());
  // 0 is what the scale holds when no option sets it; typed as a value, 0 is refused in the test
  // below.
  EXPECT_EQ(parse({}).window.scale, 0);
  EXPECT_TRUE(parse({"--fullscreen"}).window.fullscreen);
  EXPECT_EQ(parse({"--scale", "3"}).window.scale, 3);
  EXPECT_EQ(parse({"--scale=2", "--fullscreen"}).window.scale, 2);
  EXPECT_EQ(parse({}).window.pace, 1);
  // 0.25 and 2 are exact in binary, so comparing for equality is sound.
  EXPECT_EQ(parse({"--pace", "0.25"}).window.pace, 0.25);
  EXPECT_EQ(parse({"--pace=2"}).window.pace, 2);
  EXPECT_TRUE(parse({"--help"}).help);
  EXPECT_TRUE(parse({"--version"}).version);
}

TEST(Options, WrongOnesAreErrors) {
  // The first case spells out its type because the loop deduces the list's element type from it;
  // the bare braces after it cannot supply one.
  for (std::vector<const char*> bad : {std::vector<const char*>{"--scale"},
                                       {"--scale", "0"},
                                       {"--scale", "x"},
                                       {"--scale", "2x"},
                                       {"--scale=17"},
                                       {"--pace"},
                                       {"--pace", "3"},
                                       {"--pace=0.5x"},
                                       {"-f"},
                                       {"--fullscreen", "extra"},
                                       {"--SCALE", "2"}}) {
    SCOPED_TRACE(bad[0]);
    EXPECT_FALSE(parse(bad).error.empty());
  }
}

// --help names the window's keys for a window program, as it always has, and for a
// host without a window only the options and the lesson's keys.
TEST(Options, HelpNamesTheWindowKeysOnlyWhereTheHostHasThem) {
  const rt::Options help = parse({"--help"});
  for (const bool window_keys : {true, false}) {
    SCOPED_TRACE(window_keys ? "a window" : "no window");
    std::string said;
    // Starts true, so the check for false passes only if the callback ran.
    bool error = true;
    EXPECT_EQ(rt::answer_options(help, window_keys,
                                 [&](const std::string& text, bool e) {
                                   // Assigned, not appended: the searches below see only the last
                                   // text said, so the help must arrive in one call.
                                   said = text;
                                   error = e;
                                 }),
              0);
    EXPECT_FALSE(error);
    EXPECT_NE(said.find(rt::say(rt::Msg::kLessonKeysHeading)), std::string::npos);
    EXPECT_NE(said.find(rt::say(rt::Msg::kOptPace)), std::string::npos);
    // One comparison checks both ways: the heading must be there with a window and absent without.
    EXPECT_EQ(said.find(rt::say(rt::Msg::kWindowKeysHeading)) != std::string::npos, window_keys);
    for (const rt::KeyText& k : rt::key_texts())
      EXPECT_EQ(said.find(rt::say(k.does)) != std::string::npos, window_keys) << k.window_en;
  }
}

}  // namespace
