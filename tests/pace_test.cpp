// The pace, on the headless host's virtual clock: when keys are seen, when pictures
// are shown, and what follows a stall.
#include <gtest/gtest.h>

#include <optional>

#include "demo/lines.h"
#include "runtime/pass_clock.h"
#include "tests/demo_run.h"

namespace {

constexpr int64_t kMs = 1000000;

std::vector<uint8_t> pixels(const rt::Screen& s) {
  return {s.data(), s.data() + rt::kScreenW * rt::kScreenH};
}

// Through the introduction with "n" to the table's twenty steps, started at once.
void to_table_steps(test::DemoRun& run) {
  run.key_at(demo::kLineStartKey, 1, ' ');
  run.key_at(demo::kLineQuestion, 1, 'n');
  run.key_at(demo::kLineTableKey, 1, ' ');
  run.quit_at(demo::kLineMenuKey, 1);
}

// The nominal times just before and just after the key read of each table step
// (line 70 holds the read; line 71 follows it).
struct ReadTimes {
  std::vector<int64_t> before, after;
};
ReadTimes table_read_times() {
  test::DemoRun run;
  to_table_steps(run);
  ReadTimes t;
  for (int step = 1; step <= 20; ++step) {
    run.at(demo::kLineStepKey, step, [&] { t.before.push_back(rt::nominal_ns()); });
    run.at(71, step, [&] { t.after.push_back(rt::nominal_ns()); });
  }
  EXPECT_EQ(run.run(), 0);
  return t;
}

TEST(Pace, AKeyIsReadAtTheFirstKeyReadAfterItsPress) {
  const ReadTimes read = table_read_times();
  ASSERT_EQ(read.before.size(), 20u);
  ASSERT_EQ(read.after.size(), 20u);
  EXPECT_NEAR(static_cast<double>(read.before[1] - read.before[0]), 1e9, 1e6);  // 1000000 passes
  const struct {
    int step;        // pressed at this step ...
    bool after;      // ... just after its key read (else just before) ...
    int64_t off_ns;  // ... plus this
    int recorded;    // the step whose Enter records it; 0: none
  } kCases[] = {
      {1, false, -500 * kMs, 1}, {1, false, 0, 1},   {1, true, 0, 2},
      {7, false, 0, 7},          {7, true, 0, 8},    {7, true, 999 * kMs, 8},
      {19, true, 0, 20},         {20, false, 0, 20}, {20, true, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << (c.after ? " after" : " before")
                                    << " + " << c.off_ns << " ns");
    test::DemoRun run;
    to_table_steps(run);
    const auto& at = c.after ? read.after : read.before;
    run.at(demo::kLineTableKey, 1,
           [&] { run.host.press_at(at[static_cast<size_t>(c.step - 1)] + c.off_ns, 13); });
    int recorded = 0;
    run.at(demo::kLineReclen, 1, [&] {
      recorded = static_cast<int>(J);
      run.host.request_quit();
    });
    ASSERT_EQ(run.run(), 0);
    EXPECT_EQ(recorded, c.recorded);
  }
}

// A picture as the program drew it, and the nominal times between which it was
// finished.
struct Drawn {
  std::vector<uint8_t> picture;
  int64_t from_ns = 0, to_ns = 0;
};

TEST(Pace, EachPictureIsPresentedWholeAtItsNominalTime) {
  test::DemoRun run;
  run.host.keep_frames = true;
  run.key_at(demo::kLineStartKey, 1, ' ');
  run.key_at(demo::kLineQuestion, 1, 'n');
  run.quit_at(41, 1);

  // What the program drew and when, up to each point where it stops drawing.
  Drawn first, prompt_gone, question;
  std::vector<Drawn> steps(20);
  run.at(19, 1, [&] { first.from_ns = rt::nominal_ns(); });
  run.at(demo::kLineStartKey, 1, [&] {
    first.picture = pixels(test::screen_now());
    first.to_ns = rt::nominal_ns();
  });
  run.at(22, 1, [&] { prompt_gone.from_ns = rt::nominal_ns(); });
  run.at(23, 1, [&] {
    prompt_gone.picture = pixels(test::screen_now());
    prompt_gone.to_ns = rt::nominal_ns();
  });
  for (int k = 1; k <= 20; ++k) {
    Drawn& d = steps[static_cast<size_t>(k - 1)];
    run.at(25, k, [&d] { d.from_ns = rt::nominal_ns(); });  // the removal of the last step
    run.at(32, k, [&d] {
      d.picture = pixels(test::screen_now());
      d.to_ns = rt::nominal_ns();
    });
  }
  run.at(demo::kLineQuestion, 1, [&] {
    question.picture = pixels(test::screen_now());
    question.to_ns = rt::nominal_ns();
  });
  ASSERT_EQ(run.run(), 0);

  // The window's first picture is the figure with its prompt; after the key, the
  // prompt's removal, steps 1 to 19, then step 20 with the question in one frame:
  // never a removed figure before its new drawing.
  std::vector<const Drawn*> expected = {&first, &prompt_gone};
  for (int k = 1; k <= 19; ++k)
    expected.push_back(&steps[static_cast<size_t>(k - 1)]);
  question.from_ns = steps[19].from_ns;
  expected.push_back(&question);

  const auto& frames = run.host.frames();
  ASSERT_GE(frames.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(frames[i].frame == expected[i]->picture);
    EXPECT_GE(frames[i].t_ns, expected[i]->from_ns);
    EXPECT_LE(frames[i].t_ns, expected[i]->to_ns);
  }
}

TEST(Pace, AStallResumesAtPaceWithNoBurstOfSteps) {
  constexpr int64_t kStallNs = 2000 * kMs;
  const struct {
    const char* where;
    bool in_sleep;  // stalled while asleep (at a poll), or while running passes
  } kCases[] = {{"running", false}, {"asleep", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.where);
    test::DemoRun run;
    run.host.keep_frames = true;
    run.key_at(demo::kLineStartKey, 1, ' ');
    run.quit_at(demo::kLineQuestion, 1);
    std::optional<int64_t> key_read;
    run.at(22, 1, [&] { key_read = run.host.now_ns(); });
    bool stalled = false;
    if (c.in_sleep) {
      run.on_poll = [&] {
        if (!stalled && run.arrivals(demo::kLineGrowthDelay) == 12) {
          run.host.stall(kStallNs);
          stalled = true;
        }
      };
    } else {
      run.at(demo::kLineGrowthDelay, 6, [&] {
        run.host.stall(kStallNs);
        stalled = true;
      });
    }
    ASSERT_EQ(run.run(), 0);
    ASSERT_TRUE(stalled && key_read);

    // The frames of steps 1 to 19, after the one that removed the prompt.
    std::vector<int64_t> t;
    for (const auto& f : run.host.frames())
      if (f.t_ns > *key_read) t.push_back(f.t_ns);
    ASSERT_EQ(t.size(), 20u);
    int long_gaps = 0;
    for (size_t i = 1; i < t.size(); ++i) {
      SCOPED_TRACE(i);
      const int64_t gap = t[i] - t[i - 1];
      if (gap > 1000 * kMs) {
        ++long_gaps;
        EXPECT_GE(gap, kStallNs);
        EXPECT_LE(gap, kStallNs + 201 * kMs);
      } else {
        EXPECT_NEAR(static_cast<double>(gap), 200 * kMs, 1 * kMs);
      }
    }
    EXPECT_EQ(long_gaps, 1);
  }
}

// A host whose every present costs its time (a slow device, a browser's compositing):
// the cost comes out of the next wait, and every step is shown at its nominal time,
// in the growth and in the table's slower steps alike.
TEST(Pace, WhatAPresentCostsComesOutOfTheWait) {
  for (int64_t cost : {0 * kMs, 30 * kMs, 150 * kMs}) {
    SCOPED_TRACE(testing::Message() << cost / kMs << " ms a present");
    test::DemoRun run;
    // The keys come a second into their waits, which the program sleeps through.
    const auto press_later = [&](uint8_t code) {
      return [&run, code] { run.host.press_at(run.host.now_ns() + 1000 * kMs, code); };
    };
    run.at(demo::kLineStartKey, 1, press_later(' '));
    run.key_at(demo::kLineQuestion, 1, 'n');
    run.at(demo::kLineTableKey, 1, press_later(' '));
    run.quit_at(demo::kLineMenuKey, 1);
    int64_t growth_key = 0, table_key = 0;
    run.at(22, 1, [&] { growth_key = run.host.now_ns(); });
    run.at(demo::kLineTableKey + 1, 1, [&] { table_key = run.host.now_ns(); });
    std::vector<int64_t> shown;  // when each present began
    run.host.on_present = [&](const rt::Screen&) {
      shown.push_back(run.host.now_ns());
      run.host.stall(cost);
    };
    ASSERT_EQ(run.run(), 0);
    ASSERT_GT(table_key, growth_key);
    const auto steps = [&](int64_t from, int64_t step_ns) {
      std::vector<int64_t> t;
      for (int64_t s : shown)
        if (s > from && t.size() < 20) t.push_back(s);
      ASSERT_EQ(t.size(), 20u);
      for (size_t i = 0; i < t.size(); ++i) {
        SCOPED_TRACE(i);
        // From the key that started the run: the prompt's removal, then a step each
        // step_ns (the table has no removal frame of its own).
        EXPECT_NEAR(static_cast<double>(t[i] - t[0]), static_cast<double>(i) * step_ns, 1e6);
      }
    };
    steps(growth_key, 200 * kMs);
    steps(table_key, 1000 * kMs);
  }
}

// The key read's decision, from the clock's state alone.
TEST(Pace, AKeyReadPresentsWaitsOrSleepsByTheClocksState) {
  using rt::KeyReadWait;
  const auto state = [](bool keys, bool changed, bool drawn, bool empty, uint64_t since,
                        int64_t now, int64_t due) {
    rt::KeyReadState s;
    s.keys_waiting = keys;
    s.changed = changed;
    s.drawn_since_read = drawn;
    s.last_read_empty = empty;
    s.passes_since_read = since;
    s.now_ns = now;
    s.due_ns = due;
    return s;
  };
  const auto due_input = [](rt::KeyReadState s) {
    s.input_due = true;
    return s;
  };
  const struct {
    const char* what;
    rt::KeyReadState s;
    rt::KeyReadPlan plan;
  } kCases[] = {
      {"a key waits, its picture shown first",
       state(true, true, true, true, 1, 0, 5),
       {true, KeyReadWait::kNone}},
      {"a key waits", state(true, false, false, true, 1, 0, 5), {false, KeyReadWait::kNone}},
      {"input for this very pass",
       due_input(state(true, false, false, true, 10, 0, 5)),
       {false, KeyReadWait::kPollNow}},
      {"a key wait", state(false, false, false, true, 10, 0, 5), {false, KeyReadWait::kForKey}},
      {"a key wait shows its picture first",
       state(false, true, false, true, 10, 0, 5),
       {true, KeyReadWait::kForKey}},
      {"drawn since the last read",
       state(false, true, true, true, 10, 0, 5),
       {true, KeyReadWait::kToPass}},
      {"the last read found a key",
       state(false, false, false, false, 10, 0, 5),
       {false, KeyReadWait::kToPass}},
      {"reads far apart",
       state(false, false, false, true, rt::kKeyWaitPasses + 1, 0, 5),
       {false, KeyReadWait::kToPass}},
      {"behind the clock",
       state(false, false, false, false, 5000, 9, 5),
       {false, KeyReadWait::kPollNow}},
      {"behind, a picture to show",
       state(false, true, true, false, 5000, 9, 5),
       {true, KeyReadWait::kPollNow}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(rt::plan_key_read(c.s) == c.plan);
  }
}

// A service's decision, from the clock's state alone.
TEST(Pace, AServicePresentsPollsOrRebasesByTheClocksState) {
  const auto state = [](bool changed, uint64_t since_change, uint64_t since_first,
                        int64_t since_poll_ns, int64_t behind_ns, bool input) {
    rt::ServiceState s;
    s.changed = changed;
    s.passes_since_change = since_change;
    s.passes_since_first_change = since_first;
    s.since_poll_ns = since_poll_ns;
    s.behind_ns = behind_ns;
    s.input_due = input;
    return s;
  };
  using P = rt::ServicePresent;
  const struct {
    const char* what;
    rt::ServiceState s;
    rt::ServicePlan plan;
  } kCases[] = {
      {"nothing to do", state(false, 0, 0, 0, 0, false), {P::kNone, false, false}},
      {"a change still being drawn", state(true, 10, 10, 0, 0, false), {P::kNone, false, false}},
      {"a finished change", state(true, 2000, 3000, 0, 0, false), {P::kFinished, false, false}},
      {"drawing for a frame", state(true, 5, 16'666, 0, 0, false), {P::kAsItStands, false, false}},
      {"a poll due", state(false, 0, 0, 5 * kMs, 0, false), {P::kNone, true, false}},
      {"input for this pass", state(false, 0, 0, 0, 0, true), {P::kNone, true, false}},
      {"behind, less than a stall",
       state(false, 0, 0, 0, 490 * kMs, false),
       {P::kNone, false, false}},
      {"a stall", state(false, 0, 0, 0, 510 * kMs, false), {P::kNone, false, true}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(rt::plan_service(c.s) == c.plan);
  }
  // A picture after a delay made up: no sooner than half its distance from the one
  // before; on time, at its nominal time.
  EXPECT_EQ(rt::present_due_ns(1000, 800, 800), 1000);
  EXPECT_EQ(rt::present_due_ns(1000, 800, 1190), 1290);
}

// After a stall shorter than a stall (490 ms just after a growth frame), the delay is
// made up over the next steps: every step is shown, none less than half a step after
// the one before, and the lesson is back on its times within a few steps.
TEST(Pace, AShortStallIsMadeUpWithoutShowingStepsTogether) {
  for (double pace : {1.0, 2.0}) {
    SCOPED_TRACE(pace);
    test::DemoRun run;
    run.host.keep_frames = true;
    run.host.set_pace(pace);
    run.key_at(demo::kLineStartKey, 1, ' ');
    run.quit_at(demo::kLineQuestion, 1);
    int64_t key_read = 0;
    run.at(22, 1, [&] { key_read = run.host.now_ns(); });
    int presents = 0;
    run.host.on_present = [&](const rt::Screen&) {
      if (key_read > 0 && ++presents == 4) run.host.stall(490 * kMs);
    };
    ASSERT_EQ(run.run(), 0);
    std::vector<int64_t> t;
    for (const auto& f : run.host.frames())
      if (f.t_ns > key_read) t.push_back(f.t_ns);
    ASSERT_GE(t.size(), 20u);
    const auto step_ns = static_cast<int64_t>(200 * kMs / pace);
    for (size_t i = 1; i < t.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_GE(t[i] - t[i - 1], step_ns / 2 - kMs);
    }
    // Back on the nominal times: the last steps a step apart again.
    EXPECT_NEAR(static_cast<double>(t[t.size() - 1] - t[t.size() - 2]),
                static_cast<double>(step_ns), 1e6);
  }
}

// The growth's frames from the prompt's removal on, at a pace that may change at
// the growth's `change_at`-th delay (0: never).
std::vector<rt::HeadlessHost::Presented> growth_frames(double pace, double then = 0,
                                                       int change_at = 0) {
  test::DemoRun run;
  run.host.keep_frames = true;
  run.host.set_pace(pace);
  run.key_at(demo::kLineStartKey, 1, ' ');
  run.quit_at(demo::kLineQuestion, 1);
  int64_t key_read = 0;
  run.at(22, 1, [&] { key_read = run.host.now_ns(); });
  if (change_at > 0) run.at(demo::kLineGrowthDelay, change_at, [&] { run.host.set_pace(then); });
  EXPECT_EQ(run.run(), 0);
  std::vector<rt::HeadlessHost::Presented> frames;
  for (const auto& f : run.host.frames())
    if (f.t_ns > key_read) frames.push_back(f);
  return frames;
}

// Only the worth of a pass in nominal time changes: the same frames, each step's
// time divided by the pace.
TEST(Pace, APaceScalesTheStepsTimesAndKeepsTheFrames) {
  const auto at_one = growth_frames(1);
  ASSERT_EQ(at_one.size(), 20u);
  for (double pace : {0.25, 0.5, 2.0}) {
    SCOPED_TRACE(pace);
    const auto frames = growth_frames(pace);
    ASSERT_EQ(frames.size(), at_one.size());
    for (size_t i = 0; i < frames.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(frames[i].frame == at_one[i].frame);
      if (i == 0) continue;
      const double gap = static_cast<double>(frames[i].t_ns - frames[i - 1].t_ns);
      const double gap_one = static_cast<double>(at_one[i].t_ns - at_one[i - 1].t_ns);
      EXPECT_NEAR(gap, gap_one / pace, 0.001 * gap_one / pace);
    }
  }
}

// A change while the program runs goes on from where the nominal clock stands: the
// step across it is neither cut short nor longer than at the slower pace.
TEST(Pace, AChangeOfPaceKeepsTheClockContinuous) {
  const auto at_one = growth_frames(1);
  const auto frames = growth_frames(1, 0.5, 8);
  ASSERT_EQ(frames.size(), at_one.size());
  int slow = 0;
  for (size_t i = 1; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(frames[i].frame == at_one[i].frame);
    const int64_t gap = frames[i].t_ns - frames[i - 1].t_ns;
    const int64_t gap_one = at_one[i].t_ns - at_one[i - 1].t_ns;
    EXPECT_GE(gap, gap_one);
    EXPECT_LE(gap, 2 * gap_one + kMs / 100);
    if (gap > gap_one * 3 / 2) ++slow;
  }
  // The steps after the change, at half the pace.
  EXPECT_GE(slow, 10);
}

}  // namespace
