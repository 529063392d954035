// A held key stays one press whatever the focus does.
#include "hosts/sdl/held_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int64_t kMs = 1'000'000;

// One step of a story at time t_ms: SDL's press (with its own repeat flag) or
// release of key `key`, the focus lost or back (with the keys down then), or any
// other event.
struct Step {
  // key counts for presses and releases only, down for kFocusBack only. Releases, focus losses and
  // other events reach HeldKeys without a time, so for them t_ms only helps the reader and their
  // order is what matters.
  enum { kPress, kRelease, kFocusLost, kFocusBack, kOther } what;
  int key = 0;
  int64_t t_ms = 0;
  bool sdl_repeat = false;
  // What press() must return: true when the press continues a key already held, false when it is a
  // new one.
  bool want_repeat = false;  // for kPress
  std::vector<int> down = {};
};

TEST(HeldKeys, OnePhysicalPressIsOneKey) {
  using S = Step;
  const int enter = 40, y = 28;
  // Several stories end in the same press at 930 ms, 30 ms after the focus came back, and differ
  // in one condition each. It is a repeat only if the release came directly before the focus loss
  // and the key was down on return. At 2000 ms, 1100 ms after the return, the same key counts as
  // new.
  const struct {
    const char* story;
    std::vector<Step> steps;
  } kCases[] = {
      {"a press, then the system's repeats",
       {{S::kPress, enter, 0, false, false}, {S::kPress, enter, 500, true, true}}},
      {"held across a focus change: SDL forgot it and calls its repeat a press",
       {{S::kPress, enter, 0, false, false},
        {S::kRelease, enter, 300},  // SDL's own, just before it says the focus went
        {S::kFocusLost, 0, 300},
        {S::kFocusBack, 0, 900, false, false, {enter}},
        {S::kPress, enter, 930, false, true},
        {S::kPress, enter, 970, true, true}}},
      {"released while away, pressed again: a new press",
       {{S::kPress, enter, 0, false, false},
        {S::kRelease, enter, 300},
        {S::kFocusLost, 0, 300},
        {S::kFocusBack, 0, 900, false, false, {}},
        {S::kPress, enter, 930, false, false}}},
      {"still down when the focus came back, pressed again much later: a new press",
       {{S::kPress, enter, 0, false, false},
        {S::kRelease, enter, 300},
        {S::kFocusLost, 0, 300},
        {S::kFocusBack, 0, 900, false, false, {enter}},
        {S::kPress, enter, 2000, false, false}}},
      {"released by the user, then the focus went: pressed again, a new press",
       {{S::kPress, enter, 0, false, false},
        {S::kRelease, enter, 100},
        {S::kOther, 0, 200},
        {S::kFocusLost, 0, 300},
        {S::kFocusBack, 0, 900, false, false, {enter}},
        {S::kPress, enter, 930, false, false}}},
      {"released and pressed again with the focus kept",
       {{S::kPress, enter, 0, false, false},
        {S::kRelease, enter, 100},
        {S::kPress, enter, 150, false, false}}},
      {"another key pressed after the focus came back",
       {{S::kPress, enter, 0, false, false},
        {S::kRelease, enter, 300},
        {S::kFocusLost, 0, 300},
        {S::kFocusBack, 0, 900, false, false, {enter, y}},
        {S::kPress, y, 930, false, false}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.story);
    // A fresh object for each story, so no key stays held from the one before.
    rt::HeldKeys held;
    int i = 0;
    for (const Step& s : c.steps) {
      SCOPED_TRACE(i++);
      switch (s.what) {
        case Step::kPress:
          EXPECT_EQ(held.press(s.key, s.sdl_repeat, s.t_ms * kMs), s.want_repeat);
          break;
        case Step::kRelease:
          held.release(s.key);
          break;
        case Step::kFocusLost:
          held.focus_lost();
          break;
        case Step::kFocusBack:
          // Stands in for the keyboard's state at the moment the focus returns: a key is down
          // exactly when the step lists it, and an empty list means all were let go while away.
          held.focus_gained(s.t_ms * kMs, [&s](int key) {
            for (int k : s.down)
              if (k == key) return true;
            return false;
          });
          break;
        case Step::kOther:
          // This call separates a release from a later focus loss. In the story with the release
          // at 100 and the loss at 300, the event at 200 marks the release as the user's own, so
          // the press at 930 is new although the key was down at 900.
          held.other_event();
          break;
      }
    }
  }
}

}  // namespace
