// A click or tap made where the program reads no keys (the introduction's growth)
// never answers a later question, even behind a key typed before it: on the virtual
// clock, through the controls every host drives.
#include <gtest/gtest.h>

#include "demo/lines.h"
#include "tests/demo_run.h"

TEST(StalePress, AClickInTheGrowthBehindAKeyIsDropped) {
  const struct {
    const char* what;
    uint8_t key;       // typed in the growth, before the click
    int32_t waits_at;  // where the program must then wait for a key of its own
    int32_t never;     // a line it must not reach
    int arrivals;      // ... beyond this many times
  } kCases[] = {
      {"n, then a click: the table waits for its key", 'n', demo::kLineTableKey,
       demo::kLineStepDelay, 0},
      {"y, then a click: the introduction waits at its prompt again", 'y', demo::kLineStartKey,
       demo::kLineGrowthDelay, 20},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    test::DemoRun run;
    run.key_at(demo::kLineStartKey, 1, ' ');
    run.at(demo::kLineGrowthDelay, 8, [&] {
      run.host.press(c.key);
      run.host.tap();
    });
    int64_t waiting_since = -1;
    const int nth = c.key == 'y' ? 2 : 1;
    run.at(c.waits_at, nth, [&] { waiting_since = run.host.now_ns(); });
    run.on_poll = [&] {
      // Three seconds at the wait with nobody pressing: the click did not count.
      if (waiting_since >= 0 && run.host.now_ns() - waiting_since > 3'000'000'000)
        run.host.request_quit();
    };
    EXPECT_EQ(run.run(), 0);
    EXPECT_FALSE(run.stopped_by_limit);
    EXPECT_GE(waiting_since, 0);
    EXPECT_EQ(run.arrivals(c.never), c.arrivals);
  }
}
