// What the figure's routines leave on the screen during the introduction.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/demo_run.h"
#include "tests/pixels.h"

namespace {

int px(float v) {
  return static_cast<int>(std::floor(static_cast<double>(v) + 0.5));
}

// The figure as the program draws it, on an empty screen: the outline A-B-C-D-E-A in
// `colour`, then the labels in `label_colour` (none when it is negative).
rt::Screen drawn_figure(const test::Figure& f, uint8_t colour, int label_colour) {
  rt::Screen s;
  const int path[6] = {1, 2, 3, 4, 5, 1};
  for (int i = 0; i < 5; ++i)
    rt::draw_line(s, px(f.x[path[i]]), px(f.y[path[i]]), px(f.x[path[i + 1]]), px(f.y[path[i + 1]]),
                  colour);
  if (label_colour >= 0) {
    const auto c = static_cast<uint8_t>(label_colour);
    test::text(s, "A", 1, px(f.x[1]), px(f.y[1] + 2.0f), c);
    test::text(s, "B", 1, px(f.x[2]), px(f.y[2] + 2.0f), c);
    test::text(s, "C", 1, px(f.x[3]), px(f.y[3]), c);
    test::text(s, "D", 1, px(f.x[4]), px(f.y[4] - 8.0f), c);
    test::text(s, "E", 1, px(f.x[5] - 8.0f), px(f.y[5]), c);
  }
  return s;
}

// The colour-11 pixels of the figure with its labels and of a text at (400, 350).
test::Pixels figure_and_text(const test::Figure& f, demo::Text t) {
  rt::Screen s = drawn_figure(f, 11, 11);
  test::text(s, t.bytes, static_cast<size_t>(t.length), 400, 350, 11);
  return test::pixels_of(s, 11);
}

class IntroPixels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::DemoRun run;
    run.at(19, 1, [] { start_ = test::figure_now(); });
    run.at(21, 1, [&run] {
      at_prompt_ = test::screen_now();
      run.host.press(13);
    });
    // Line 26 follows KEEPORIG on the first pass and ERASEFIG on the others.
    for (int step = 1; step <= 20; ++step)
      run.at(26, step, [step] { after_removal_[step] = test::screen_now(); });
    run.at(36, 1, [&run] {
      at_question_ = test::screen_now();
      last_ = test::figure_now();
      run.host.request_quit();
    });
    exit_code_ = run.run();
  }
  void SetUp() override { ASSERT_EQ(exit_code_, 0); }

  static inline test::Figure start_, last_;
  static inline rt::Screen at_prompt_, at_question_;
  static inline rt::Screen after_removal_[21];
  static inline int exit_code_ = -1;
};

TEST_F(IntroPixels, PromptAndStartingFigureInColour11) {
  const test::Pixels expected = figure_and_text(start_, demo::kPressEnter);
  EXPECT_EQ(test::pixels_of(at_prompt_, 11), expected);
  EXPECT_EQ(test::count_of(at_prompt_, 0), rt::kScreenW * rt::kScreenH - int(expected.size()));
}

TEST_F(IntroPixels, KeepOrigLeavesOnlyTheColour5OutlineOfStep0) {
  const rt::Screen& s = after_removal_[1];
  EXPECT_EQ(test::count_of(s, 11), 0);
  // The outline in colour 5, minus the pixels that the colour-0 labels cover.
  const rt::Screen expected = drawn_figure(start_, 5, 0);
  EXPECT_EQ(test::pixels_of(s, 5), test::pixels_of(expected, 5));
  EXPECT_LT(test::count_of(expected, 5), test::count_of(drawn_figure(start_, 5, -1), 5));
  EXPECT_EQ(test::count_of(s, 0) + test::count_of(s, 5), rt::kScreenW * rt::kScreenH);
}

TEST_F(IntroPixels, EraseFigLeavesNoColour11) {
  for (int step = 2; step <= 20; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(test::count_of(after_removal_[step], 11), 0);
    // The reference stays, but for pixels that a removed outline or label crossed.
    EXPECT_GT(test::count_of(after_removal_[step], 5),
              test::count_of(after_removal_[1], 5) * 8 / 10);
  }
}

TEST_F(IntroPixels, QuestionShowsReferenceAndStep20Figure) {
  EXPECT_EQ(test::pixels_of(at_question_, 11), figure_and_text(last_, demo::kWatchAgain));

  // The reference outline: every colour-5 pixel lies on it, and most of it is left
  // (the removals of later figures take the pixels they cross).
  const test::Pixels reference = test::pixels_of(drawn_figure(start_, 5, -1), 5);
  const test::Pixels shown = test::pixels_of(at_question_, 5);
  for (const auto& p : shown)
    EXPECT_TRUE(reference.count(p)) << p.first << "," << p.second;
  EXPECT_GT(shown.size(), reference.size() * 8 / 10);

  // Around the question only the question: no prompt left under it.
  rt::Screen q;
  test::text(q, demo::kWatchAgain.bytes, 30, 400, 350, 11);
  const test::Pixels question = test::pixels_of(q, 11);
  for (int y = 350; y < 366; ++y)
    for (int x = 400; x < 640; ++x)
      EXPECT_EQ(at_question_.at(x, y), question.count({x, y}) ? 11 : 0) << x << "," << y;
}

}  // namespace
