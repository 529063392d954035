// The measurement table and the closing menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/demo_run.h"
#include "tests/pixels.h"

namespace {

// What the table shows for a press read at each step: the whole parts of AB and CD.
const struct {
  // Counts from 1, so the entry for a step stands at index step - 1.
  int step;
  double ab, cd;
  // Cut off, not rounded: 60.775299 at step 4 shows as 60.
  int ab_shown, cd_shown;
} kLengths[] = {
    {1, 52.499996, 56.544228, 52, 56},      {2, 55.124992, 59.371437, 55, 59},
    {3, 57.881241, 62.340008, 57, 62},      {4, 60.775299, 65.457005, 60, 65},
    {5, 63.814060, 68.729852, 63, 68},      {6, 67.004761, 72.166347, 67, 72},
    {7, 70.354996, 75.774668, 70, 75},      {8, 73.872742, 79.563403, 73, 79},
    {9, 77.566376, 83.541576, 77, 83},      {10, 81.444695, 87.718657, 81, 87},
    {11, 85.516922, 92.104587, 85, 92},     {12, 89.792763, 96.709798, 89, 96},
    {13, 94.282394, 101.545287, 94, 101},   {14, 98.996513, 106.622556, 98, 106},
    {15, 103.946335, 111.953687, 103, 111}, {16, 109.143646, 117.551346, 109, 117},
    {17, 114.600822, 123.428894, 114, 123}, {18, 120.330856, 129.600334, 120, 129},
    {19, 126.347397, 136.080347, 126, 136}, {20, 132.664764, 142.884346, 132, 142},
};

// A run that answers the question with "n", starts the table with `start_key`, and
// presses Enter during the delay of each step in `enter_steps`.
struct TableRun : test::DemoRun {
  explicit TableRun(std::vector<int> enter_steps, uint8_t start_key = ' ') {
    key_at(21, 1, ' ');
    key_at(36, 1, 'n');
    key_at(59, 1, start_key);
    for (int step : enter_steps)
      key_at(62, step, 13);
    // The callback holds this, so the object must stay where it is until run() has returned.
    at(72, 1, [this] {
      table = test::screen_now();
      k_at_menu = K;
    });
  }
  rt::Screen table;
  float k_at_menu = -1;
};

// The colour-15 pixels that rows 2, 3, ... would show for these pairs.
test::Pixels rows_showing(const std::vector<std::pair<int, int>>& pairs) {
  rt::Screen s;
  int k = 0;
  for (auto [ab, cd] : pairs) {
    const std::string a = std::to_string(ab), c = std::to_string(cd);
    test::text(s, a.data(), a.size(), 410, 16 * k + 85, 15);
    test::text(s, c.data(), c.size(), 460, 16 * k + 85, 15);
    // Two text rows of 16 pixels make one table row: the pairs land at y 85, 117, 149 and so on,
    // the tenth at 373. The program's K also goes up by 2 for each recorded pair.
    k += 2;
  }
  return test::pixels_of(s, 15);
}

TEST(Lengths, TheTwentyStepsFollowFromTheStoredCoordinates) {
  test::DemoRun run;
  std::vector<test::Figure> steps;
  run.key_at(21, 1, ' ');
  run.key_at(36, 1, 'n');
  run.key_at(59, 1, ' ');
  for (int step = 1; step <= 20; ++step)
    run.at(70, step, [&steps] { steps.push_back(test::figure_now()); });
  run.quit_at(72, 1);
  ASSERT_EQ(run.run(), 0);
  ASSERT_EQ(steps.size(), 20u);
  for (const auto& c : kLengths) {
    SCOPED_TRACE(c.step);
    const test::Figure& f = steps[static_cast<size_t>(c.step - 1)];
    // Widening one operand before the subtraction keeps the difference from being rounded to a
    // narrower type. AB runs between vertices 1 and 2, CD between 3 and 4.
    const long double ab = std::sqrt(std::pow(static_cast<long double>(f.x[1]) - f.x[2], 2) +
                                     std::pow(static_cast<long double>(f.y[1]) - f.y[2], 2));
    const long double cd = std::sqrt(std::pow(static_cast<long double>(f.x[3]) - f.x[4], 2) +
                                     std::pow(static_cast<long double>(f.y[3]) - f.y[4], 2));
    EXPECT_NEAR(static_cast<double>(ab), c.ab, 1e-6);
    EXPECT_NEAR(static_cast<double>(cd), c.cd, 1e-6);
    // The cast cuts toward zero, as the table does: 75.774668 at step 7 gives 75.
    EXPECT_EQ(static_cast<int>(ab), c.ab_shown);
    EXPECT_EQ(static_cast<int>(cd), c.cd_shown);
    EXPECT_EQ(f.x[2] - f.x[1], f.x[1]);  // AB is X(1) exactly
  }
}

TEST(Table, EnterAtEveryStepFillsTheTenRowsWithSteps1To10) {
  std::vector<int> all;
  for (int s = 1; s <= 20; ++s)
    all.push_back(s);
  TableRun run(all);
  run.quit_at(73, 1);
  ASSERT_EQ(run.run(), 0);
  std::vector<std::pair<int, int>> first_ten;
  for (int i = 0; i < 10; ++i)
    first_ten.push_back({kLengths[i].ab_shown, kLengths[i].cd_shown});
  EXPECT_EQ(test::pixels_of(run.table, 15), rows_showing(first_ten));
  EXPECT_EQ(run.k_at_menu, 20.0f);  // the later presses record nothing
  EXPECT_EQ(run.arrivals(109), 10);
  EXPECT_EQ(run.arrivals(108), 20);
}

// Rows fill without gaps whatever the steps were: 3, 7 and 20 land in rows one to three, and K
// ends at 3 * 2 = 6.
TEST(Table, EnterAtChosenStepsRecordsThoseStepsInOrder) {
  TableRun run({3, 7, 20});
  run.quit_at(73, 1);
  ASSERT_EQ(run.run(), 0);
  EXPECT_EQ(test::pixels_of(run.table, 15), rows_showing({{57, 62}, {70, 75}, {132, 142}}));
  EXPECT_EQ(run.k_at_menu, 6.0f);
}

// Enter is the telling case, since 13 is also the code that records. Were the starting press still
// there for step 1 to read, it would fill a row.
TEST(Table, TheKeyThatStartsTheStepsRecordsNothing) {
  for (uint8_t start : {uint8_t{13}, uint8_t{'x'}}) {
    SCOPED_TRACE(int{start});
    TableRun run({}, start);
    run.quit_at(73, 1);
    ASSERT_EQ(run.run(), 0);
    EXPECT_EQ(test::count_of(run.table, 15), 0);
    EXPECT_EQ(run.k_at_menu, 0.0f);
    EXPECT_EQ(run.arrivals(108), 0);
  }
}

TEST(Table, AnotherKeyReadAtAStepIsDropped) {
  TableRun run({6});
  // Pressed one step before the Enter, so a leftover 'a' would be read in its place at step 6 and
  // the row would be missing.
  run.key_at(62, 5, 'a');
  run.quit_at(73, 1);
  ASSERT_EQ(run.run(), 0);
  EXPECT_EQ(test::pixels_of(run.table, 15), rows_showing({{67, 72}}));
}

TEST(Table, GridHeadingsAndPrompts) {
  TableRun run({});
  run.quit_at(73, 1);
  ASSERT_EQ(run.run(), 0);
  rt::Screen expected;
  // Twelve horizontal lines from y 42 to 394, 32 apart, bound eleven bands: one for the headings
  // and ten for the rows. The verticals stand at x 400, 450 and 500.
  for (int j = 1; j <= 12; ++j)
    rt::draw_line(expected, 400, 32 * j + 10, 500, 32 * j + 10, 9);
  for (int j = 1; j <= 3; ++j)
    rt::draw_line(expected, 50 * j + 350, 42, 50 * j + 350, 394, 9);
  EXPECT_EQ(test::pixels_of(run.table, 9), test::pixels_of(expected, 9));
  test::text(expected, demo::kHeadAB.bytes, 4, 410, 55, 11);
  test::text(expected, demo::kHeadCD.bytes, 4, 460, 55, 11);
  test::text(expected, demo::kEnterStarts.bytes, 32, 350, 0, 11);
  test::text(expected, demo::kEnterRecords.bytes, 38, 350, 20, 11);
  // The headings inside the table, the prompts above it; the figure stays left of x 355.
  EXPECT_EQ(test::pixels_of(run.table, 11, 400, 42, 500, 394),
            test::pixels_of(expected, 11, 400, 42, 500, 394));
  // The prompts start at x 350, so their first five columns are left out, on both screens alike.
  EXPECT_EQ(test::pixels_of(run.table, 11, 355, 0, 672, 40),
            test::pixels_of(expected, 11, 355, 0, 672, 40));
  // Guards the two comparisons above: if the text helper drew nothing, empty sets could match.
  EXPECT_GT(test::count_of(expected, 11), 500);
}

// The closing menu: one key after the steps, then what the program does.
struct MenuRun : TableRun {
  explicit MenuRun(std::vector<uint8_t> keys) : TableRun({2, 4}) {
    int n = 1;
    for (uint8_t k : keys) {
      // k is captured by value because the loop variable is gone by the time the callback runs.
      at(73, n++, [this, k] {
        menu_screens.push_back(test::screen_now());
        host.press(k);
      });
    }
    // n is now one past the last key's arrival, so the quit comes after every key has been
    // handled.
    at(73, n, [this] {
      menu_screens.push_back(test::screen_now());
      host.request_quit();
    });
  }
  std::vector<rt::Screen> menu_screens;  // at each arrival at the wait
};

TEST(Menu, OneEndsTheProgram) {
  MenuRun run({'1'});
  EXPECT_EQ(run.run(), 0);
  EXPECT_EQ(run.trace.back(), 74);
  EXPECT_EQ(run.arrivals(75), 0);
}

TEST(Menu, OtherKeysDoNothingAndThePromptIsPrintedOnce) {
  MenuRun run({'Y', 'N', 'y', 13, ' ', '0', '2'});
  ASSERT_EQ(run.run(), 0);
  EXPECT_EQ(run.arrivals(72), 1);
  EXPECT_EQ(run.arrivals(77), 7);
  EXPECT_EQ(run.arrivals(114), 0);
  ASSERT_EQ(run.menu_screens.size(), 8u);
  for (const rt::Screen& s : run.menu_screens)
    EXPECT_EQ(test::pixels_of(s, 15), test::pixels_of(run.menu_screens[0], 15));
  // The prompt, in the top-left text cell, colour 15, beside the recorded rows.
  rt::Screen prompt;
  test::text(prompt, demo::kClosingMenu.bytes, 42, 0, 0, 15);
  // The area ends at x 340, which keeps out the recorded rows that start at x 410 in the same
  // colour.
  EXPECT_EQ(test::pixels_of(run.menu_screens[0], 15, 0, 0, 340, 16), test::pixels_of(prompt, 15));
}

TEST(Menu, FiveDrawsTheGuideLinesThroughTheReferenceVertices) {
  MenuRun run({'5', '5'});
  test::Figure start;
  run.at(19, 1, [&start] { start = test::figure_now(); });
  ASSERT_EQ(run.run(), 0);
  ASSERT_EQ(run.menu_screens.size(), 3u);
  const test::Pixels once = test::pixels_of(run.menu_screens[1], 13);
  EXPECT_EQ(test::count_of(run.menu_screens[0], 13), 0);
  EXPECT_GT(once.size(), 5u * 100);
  // The second 5 must change no pixel in any of the sixteen colours.
  for (int c = 0; c < 16; ++c)
    EXPECT_EQ(test::pixels_of(run.menu_screens[2], static_cast<uint8_t>(c)),
              test::pixels_of(run.menu_screens[1], static_cast<uint8_t>(c)));
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    // Rounds to the nearest pixel, halves upward. The search below allows one pixel either way, as
    // a drawn line may pass beside the rounded point.
    const int vx = static_cast<int>(std::floor(start.x[i] + 0.5)),
              vy = static_cast<int>(std::floor(start.y[i] + 0.5));
    bool near = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        near |= once.count({vx + dx, vy + dy}) > 0;
    EXPECT_TRUE(near);
  }
  EXPECT_TRUE(once.count({0, 0}));
}

TEST(Menu, NineStartsAgainWithTheIntroductionAndAnEmptyTable) {
  MenuRun run({'9'});
  float k_after_reset = -1;
  rt::Screen second_table;
  run.key_at(21, 2, ' ');
  run.key_at(36, 2, 'n');
  run.key_at(59, 2, ' ');
  run.at(61, 2, [&] { k_after_reset = K; });
  // Arrivals are counted over the whole run: the first table used 1 to 20, so 21 is step 1 of the
  // second.
  run.at(62, 21, [&] { second_table = test::screen_now(); });  // step 1 of the second table
  run.quit_at(73, 2);
  ASSERT_EQ(run.run(), 0);
  EXPECT_EQ(run.arrivals(17), 2);
  EXPECT_EQ(run.arrivals(41), 2);
  // The flow: 76, then the introduction's clear at 17.
  const auto it = std::find(run.trace.begin(), run.trace.end(), 76);
  // Must hold before the next line reads the entry after it.
  ASSERT_NE(it, run.trace.end());
  EXPECT_EQ(*(it + 1), 17);
  EXPECT_EQ(k_after_reset, 0.0f);
  EXPECT_EQ(test::count_of(second_table, 15), 0);
  EXPECT_EQ(test::count_of(second_table, 13), 0);
}

}  // namespace
