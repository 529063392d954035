// A held key stays one press whatever the focus does.
#include "hosts/sdl/held_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One step of a story: a raw press or release of key code `code`, an SDL press
// (with SDL's own repeat flag), or the focus coming back with `down` held.
struct Step {
  enum { kRawPress, kRawRelease, kSdlPress, kFocusBack } what;
  unsigned code = 0;
  bool sdl_repeat = false;
  bool want_repeat = false;  // for kSdlPress
  std::vector<unsigned> down = {};
};

TEST(HeldKeys, OnePhysicalPressIsOneKey) {
  using S = Step;
  const struct {
    const char* story;
    std::vector<Step> steps;
  } kCases[] = {
      {"a press, then the system's repeats",
       {{S::kRawPress, 36},
        {S::kSdlPress, 36, false, false},
        {S::kRawPress, 36},
        {S::kSdlPress, 36, true, true}}},
      {"held across a focus change: SDL forgot it and calls the repeat a press",
       {{S::kRawPress, 36},
        {S::kSdlPress, 36, false, false},
        {S::kFocusBack, 0, false, false, {36}},
        {S::kRawPress, 36},
        {S::kSdlPress, 36, false, true}}},
      {"released while away, pressed again: a new press",
       {{S::kRawPress, 36},
        {S::kSdlPress, 36, false, false},
        {S::kFocusBack, 0, false, false, {}},
        {S::kRawPress, 36},
        {S::kSdlPress, 36, false, false}}},
      {"released and pressed again here",
       {{S::kRawPress, 36},
        {S::kSdlPress, 36, false, false},
        {S::kRawRelease, 36},
        {S::kRawPress, 36},
        {S::kSdlPress, 36, false, false}}},
      {"another key pressed while one is held",
       {{S::kRawPress, 36},
        {S::kSdlPress, 36, false, false},
        {S::kRawPress, 38},
        {S::kSdlPress, 38, false, false}}},
      {"an SDL press without a raw one (no X11) trusts SDL",
       {{S::kRawPress, 36},
        {S::kSdlPress, 36, false, false},
        {S::kSdlPress, 0, false, false},
        {S::kSdlPress, 0, true, true}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.story);
    rt::HeldKeys held;
    int i = 0;
    for (const Step& s : c.steps) {
      SCOPED_TRACE(i++);
      switch (s.what) {
        case Step::kRawPress:
          held.raw_key(s.code, true);
          break;
        case Step::kRawRelease:
          held.raw_key(s.code, false);
          break;
        case Step::kSdlPress:
          EXPECT_EQ(held.repeat(s.sdl_repeat), s.want_repeat);
          break;
        case Step::kFocusBack: {
          std::array<uint8_t, 32> down{};
          for (unsigned k : s.down)
            down[k / 8] |= static_cast<uint8_t>(1 << (k % 8));
          held.keep_only(down);
          break;
        }
      }
    }
  }
}

}  // namespace
