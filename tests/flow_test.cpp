// The order of the phases, read as a line trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/demo_run.h"

namespace {

// The lines that mark the phases; the rest of the trace is left out.
std::vector<int32_t> milestones(const std::vector<int32_t>& trace) {
  static const std::set<int32_t> kMarks = {11, 12, 13, 17, 21, 22, 35, 36, 37, 38,
                                           40, 41, 59, 72, 73, 74, 75, 76, 77};
  std::vector<int32_t> m;
  for (int32_t l : trace)
    if (kMarks.count(l)) m.push_back(l);
  return m;
}

TEST(Flow, AnyKeyThenYRepeatsThenAnotherKeyGoesOn) {
  test::DemoRun run;
  run.key_at(21, 1, 'q');
  run.key_at(36, 1, 'Y');
  run.key_at(21, 2, 13);
  run.key_at(36, 2, 'x');
  run.quit_at(59, 1);
  ASSERT_EQ(run.run(), 0);
  EXPECT_EQ(milestones(run.trace), (std::vector<int32_t>{11, 12, 13, 17, 21, 22, 35, 36, 37, 38, 17,
                                                         21, 22, 35, 36, 37, 40, 41, 59}));
  EXPECT_EQ(run.arrivals(24), 40);  // twenty steps each time
}

TEST(Flow, EveryKeyStartsTheAnimation) {
  for (uint8_t key : {uint8_t{13}, uint8_t{' '}, uint8_t{'a'}, uint8_t{'9'}, uint8_t{27}}) {
    SCOPED_TRACE(int{key});
    test::DemoRun run;
    run.key_at(21, 1, key);
    run.quit_at(35, 1);
    ASSERT_EQ(run.run(), 0);
    EXPECT_EQ(run.arrivals(22), 1);
    EXPECT_EQ(run.arrivals(24), 20);
    EXPECT_EQ(run.arrivals(31), 20);
  }
}

TEST(Flow, OnlyYAndySayWatchAgain) {
  const struct {
    uint8_t key;
    bool again;
  } kCases[] = {{'Y', true}, {'y', true},  {'N', false}, {'n', false},
                {13, false}, {' ', false}, {'1', false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(int{c.key});
    test::DemoRun run;
    run.key_at(21, 1, ' ');
    run.key_at(36, 1, c.key);
    run.quit_at(21, 2);
    run.quit_at(41, 1);
    ASSERT_EQ(run.run(), 0);
    EXPECT_EQ(run.arrivals(38), c.again ? 1 : 0);
    EXPECT_EQ(run.arrivals(17), c.again ? 2 : 1);
    EXPECT_EQ(run.arrivals(41), c.again ? 0 : 1);
  }
}

TEST(Flow, AKeyPressedDuringTheAnimationAnswersTheQuestion) {
  // The animation reads no key; the queue keeps it for the wait of line 36.
  test::DemoRun run;
  run.key_at(21, 1, ' ');
  run.key_at(24, 5, 'y');
  run.quit_at(21, 2);
  ASSERT_EQ(run.run(), 0);
  EXPECT_EQ(run.arrivals(38), 1);
}

TEST(Flow, ClosingTheWindowEndsAWaitWithCode0) {
  test::DemoRun run;
  rt::Screen drawn;
  bool waiting = false;
  run.at(21, 1, [&] {
    drawn = test::screen_now();
    waiting = true;
  });
  // Closed a tenth of a second into the wait.
  run.on_poll = [&] {
    if (waiting && run.host.now_ns() > 100'000'000) run.host.request_quit();
  };
  EXPECT_EQ(run.run(), 0);
  EXPECT_EQ(run.trace.back(), 21);
  EXPECT_FALSE(run.stopped_by_limit);
  // What the program drew was shown meanwhile.
  EXPECT_EQ(run.host.frame(),
            std::vector<uint8_t>(drawn.data(), drawn.data() + rt::kScreenW * rt::kScreenH));
}

}  // namespace
