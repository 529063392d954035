// The pause on the headless host's virtual clock, through the controls every host
// drives: a key kept in the pause acts as one pressed at the resume, whether the
// lesson goes on by F9 or by F10's step, and taps while paused are one.
#include <gtest/gtest.h>

#include <vector>

#include "tests/demo_run.h"

namespace {

using rt::KeyName;

struct Case {
  const char* what;
  KeyName resume;           // F9, or F10 then F9 after the step
  std::vector<int> inputs;  // while paused: a key's code, or 0 for a tap
  int32_t line;             // paused at the nth arrival at this line
  int nth;
  std::vector<int> rows;  // the rows the table shows then
};

struct Seen {
  std::vector<int> rows;  // the steps whose lengths the table shows
  bool kept_after_step = true;
  bool paused_after_step = false;
  bool kept = false;  // a poll came while the keys were kept
};

// Paused where the case says, the inputs a tenth of a second apart, then the lesson
// goes on; after a step, F9 once the step has ended.
Seen run_with(const Case& k) {
  test::DemoRun run;
  Seen seen;
  run.key_at(21, 1, ' ');
  run.key_at(36, 1, 'n');
  if (k.line != 59) run.key_at(59, 1, ' ');
  run.key_at(73, 1, '1');
  run.at(k.line, k.nth, [&] {
    run.host.press(KeyName::kF9);
    // The program draws ahead of the clock: the pause begins at the next poll, by
    // the time of the next picture at the latest, a step's second from now.
    int64_t at = run.host.now_ns() + 1'500'000'000;
    for (int code : k.inputs) {
      at += 100'000'000;
      if (code == 0)
        run.host.tap_at(at);
      else
        run.host.press_at(at, static_cast<uint8_t>(code));
    }
    run.host.press_at(at + 100'000'000, k.resume);
    if (k.resume == KeyName::kF10) run.host.press_at(at + 2'500'000'000, KeyName::kF9);
  });
  // The step's picture: shown while stepping, the pause comes back with it.
  bool stepped = false;
  run.host.on_present = [&](const rt::Screen&) {
    if (run.host.controls().run != rt::Run::kStepping) return;
    stepped = true;
    seen.kept_after_step = run.host.controls().kept;
  };
  run.on_poll = [&] {
    if (run.host.controls().kept) seen.kept = true;
    if (stepped && run.host.controls().run == rt::Run::kPaused) seen.paused_after_step = true;
  };
  for (int n = 1; n <= 20; ++n)
    run.at(108, n, [&] { seen.rows.push_back(static_cast<int>(J)); });
  EXPECT_EQ(run.run(), 0);
  EXPECT_FALSE(run.stopped_by_limit);
  return seen;
}

TEST(Pause, AKeptKeyActsAsAtTheResume) {
  // Paused in step 5's delay (figure 4 on the screen), or at the key wait before
  // the table.
  const Case kCases[] = {
      // The step that comes next, whichever way the lesson goes on.
      {"Enter, then F9", KeyName::kF9, {13}, 62, 5, {5}},
      {"Enter, then F10", KeyName::kF10, {13}, 62, 5, {5}},
      {"a tap, then F10", KeyName::kF10, {0}, 62, 5, {5}},
      // Taps while waiting are one; keys are kept as typed, one a step.
      {"six taps", KeyName::kF9, {0, 0, 0, 0, 0, 0}, 62, 5, {5}},
      {"three Enters", KeyName::kF9, {13, 13, 13}, 62, 5, {5, 6, 7}},
      {"a tap and an Enter", KeyName::kF9, {0, 13, 0}, 62, 5, {5, 6}},
      // At a key wait the step's key acts at once: the table starts.
      {"Enter at the table's start, then F10", KeyName::kF10, {13}, 59, 1, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Seen seen = run_with(c);
    EXPECT_EQ(seen.rows, c.rows);
    EXPECT_TRUE(seen.kept);
    if (c.resume == KeyName::kF10) {
      // The step ends paused at its picture, which says the pause's own note: the
      // key has acted.
      EXPECT_TRUE(seen.paused_after_step);
      EXPECT_FALSE(seen.kept_after_step);
    }
  }
}

}  // namespace
