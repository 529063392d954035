// The figure's stored coordinates, bit for bit, and the relations between them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/demo_run.h"

namespace {

// Vertices count from 0 here but from 1 in test::Figure, so x[i] and y[i] are compared with
// element i + 1. In step 1, x[2] = 136.5 is C's x, read back from steps_[1].x[3].
struct Expected {
  int step;
  float x[5], y[5];
};

// Shortest decimals of the stored singles: each converts to exactly that float.
const Expected kSteps[] = {
    {1, {52.499996f, 104.99999f, 136.5f, 84, 26.249998f}, {157.5f, 157.5f, 104.99999f, 84, 136.5f}},
    {2,
     {55.124992f, 110.249985f, 143.325f, 88.2f, 27.562496f},
     {165.375f, 165.375f, 110.249985f, 88.2f, 143.325f}},
    {10,
     {81.444695f, 162.88939f, 211.75624f, 130.31151f, 40.722347f},
     {244.33409f, 244.33409f, 162.88939f, 130.31151f, 211.75624f}},
    {20,
     {132.66476f, 265.32953f, 344.92844f, 212.26364f, 66.33238f},
     {397.99426f, 397.99426f, 265.32953f, 212.26364f, 344.92844f}},
};

// Compares patterns, not values: == on floats would take -0 for +0. memcpy reads the bytes without
// breaking the aliasing rules.
uint32_t bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// One run of the introduction serves every test here.
class Coordinates : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::DemoRun run;
    run.key_at(21, 1, ' ');
    run.at(19, 1, [] { steps_.push_back(test::figure_now()); });
    for (int step = 1; step <= 20; ++step)
      run.at(31, step, [] { steps_.push_back(test::figure_now()); });
    run.at(13, 1, [] { bai_ = BAI; });
    run.quit_at(36, 1);
    exit_code_ = run.run();
  }
  void SetUp() override {
    // A failed ASSERT here keeps the test body from running, so no test indexes past the end of
    // steps_ after a run that broke off.
    ASSERT_EQ(exit_code_, 0);
    ASSERT_EQ(steps_.size(), 21u);
  }
  static inline std::vector<test::Figure> steps_;  // steps_[k]: the figure after k steps
  static inline float bai_ = 0;
  static inline int exit_code_ = -1;
};

TEST_F(Coordinates, ScaleFactorIsTheSingleNearestTo105) {
  // The fraction bits 0x066666 are 419430, and 1 + 419430 / 2^23 is about 1.04999995, just below
  // 1.05. That is why 50 becomes 52.499996 and not 52.5.
  EXPECT_EQ(bits(bai_), 0x3F866666u);
}

TEST_F(Coordinates, StartingFigure) {
  const float x[] = {50, 100, 130, 80, 25}, y[] = {150, 150, 100, 80, 130};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(bits(steps_[0].x[i + 1]), bits(x[i])) << "vertex " << i + 1;
    EXPECT_EQ(bits(steps_[0].y[i + 1]), bits(y[i])) << "vertex " << i + 1;
  }
}

TEST_F(Coordinates, SelectedStepsBitForBit) {
  for (const Expected& e : kSteps)
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(bits(steps_[e.step].x[i + 1]), bits(e.x[i]))
          << "step " << e.step << " x of vertex " << i + 1 << ": " << steps_[e.step].x[i + 1];
      EXPECT_EQ(bits(steps_[e.step].y[i + 1]), bits(e.y[i]))
          << "step " << e.step << " y of vertex " << i + 1 << ": " << steps_[e.step].y[i + 1];
    }
}

TEST_F(Coordinates, RoundedOncePerStepNotAPowerOf105) {
  // Each step rounds its product to single: C's x after 20 steps is not 130 * 1.05^20.
  EXPECT_NE(bits(steps_[20].x[3]), bits(static_cast<float>(130 * std::pow(1.05, 20))));
  // Each step is recomputed from the stored value before it, so an error can't build up across
  // steps. Two 24-bit significands give at most 48 bits, which long double holds exactly; the cast
  // is the only rounding.
  for (int k = 1; k <= 20; ++k)
    for (int i = 1; i <= 5; ++i)
      EXPECT_EQ(bits(steps_[k].x[i]),
                bits(static_cast<float>(static_cast<long double>(steps_[k - 1].x[i]) * bai_)));
}

TEST_F(Coordinates, RelationsHoldAtEveryStep) {
  for (int k = 0; k <= 20; ++k) {
    const test::Figure& f = steps_[k];
    SCOPED_TRACE(k);
    EXPECT_EQ(f.y[1], f.y[2]);
    // Exact equality is right here: doubling changes only the exponent, so 50 and 100 round alike
    // at each step and stay in the ratio 1 to 2.
    EXPECT_EQ(f.x[2], 2 * f.x[1]);
    EXPECT_EQ(f.x[1], 2 * f.x[5]);
    EXPECT_EQ(f.x[4], f.y[4]);
    EXPECT_EQ(f.y[3], f.x[2]);
    EXPECT_EQ(f.y[5], f.x[3]);
    for (int i = 6; i <= 10; ++i) {
      EXPECT_EQ(bits(f.x[i]), 0u);
      EXPECT_EQ(bits(f.y[i]), 0u);
    }
  }
}

}  // namespace
