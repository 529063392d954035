// The window program's command line.
#include "app/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Puts a program name first, as in argv, so callers list just the user's arguments. No null
// pointer follows the last one, so parse_options has to go by the count.
rt::Options parse(std::vector<const char*> args) {
  args.insert(args.begin(), "similar-figures");
  return rt::parse_options(static_cast<int>(args.size()), args.data());
}

TEST(Options, Accepted) {
  EXPECT_TRUE(parse({}).error.empty());
  // Scale 0 is what an absent --scale leaves; given explicitly, 0 is an error.
  EXPECT_EQ(parse({}).window.scale, 0);
  EXPECT_TRUE(parse({"--fullscreen"}).window.fullscreen);
  EXPECT_EQ(parse({"--scale", "3"}).window.scale, 3);
  EXPECT_EQ(parse({"--scale=2", "--fullscreen"}).window.scale, 2);
  EXPECT_EQ(parse({}).window.pace, 1);
  // Exact comparison works because 0.25 is held exactly in binary.
  EXPECT_EQ(parse({"--pace", "0.25"}).window.pace, 0.25);
  EXPECT_EQ(parse({"--pace=2"}).window.pace, 2);
  EXPECT_TRUE(parse({"--help"}).help);
  EXPECT_TRUE(parse({"--version"}).version);
}

TEST(Options, WrongOnesAreErrors) {
  // The first element spells out its type so that the list's element type can be deduced; the bare
  // braces after it then convert. The rows cover missing values, values out of range, trailing
  // characters, and unknown or surplus arguments.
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

}  // namespace
