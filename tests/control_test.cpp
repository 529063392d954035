// Subroutines, END, fatal errors and start-up failures, on small main routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>

#include "runtime/bare_runtime.h"
#include "tests/demo_run.h"

namespace {

const rt::ModuleBlock kMcb = {"probe.cpp", 1};
// Stays -1 unless level2 is reached, so the depth of 2 that the test expects also proves that both
// calls were made.
int depth_at_end = -1;

void level2() {
  $PbSetCurLineDbg(30);
  $PbCheckTrapMsg();
  // Copied out while the program still runs: RuntimeScope sets g_rt back to null when run_program
  // ends.
  depth_at_end = rt::g_rt->gosub_depth;
  $PsEND(0);
}
void level1() {
  $PbSetCurLineDbg(20);
  $PbCheckTrapMsg();
  $PsGOSUB(level2);
  // run_program also gives 0 for a main routine that simply returns, so the exit code alone cannot
  // tell END from a return; these failures after each call can.
  ADD_FAILURE() << "END returned";
}
void end_from_depth_2() {
  $PbSetMcbMain(&kMcb);
  $PbSetMcb(&kMcb);
  $PbSetCurLineDbg(10);
  $PsGOSUB(level1);
  ADD_FAILURE() << "END returned";
}

TEST(Control, EndFromSubroutineDepth2ExitsWith0) {
  test::DemoRun run;
  EXPECT_EQ(run.run(end_from_depth_2), 0);
  EXPECT_EQ(depth_at_end, 2);
  EXPECT_TRUE(run.host.fatal_text().empty());
}

void divide_by_zero() {
  $PbSetMcbMain(&kMcb);
  $PbSetMcb(&kMcb);
  $PbSetCurLineDbg(42);
  $PbCheckTrapMsg();
  // volatile keeps the compiler from working out the quotient itself, so the division happens at
  // run time and raises its floating-point flag there.
  volatile long double zero = 0;
  const long double v = 1.0L / zero;
  $PnErrSetCal();
  volatile float stored = $PbFstSng(v);
  (void)stored;
}

// Where there are no floating-point flags (WebAssembly) the NaN is caught when STR$
// takes it, on the same line.
void invalid_into_text() {
  $PbSetMcbMain(&kMcb);
  $PbSetMcb(&kMcb);
  $PbSetCurLineDbg(43);
  $PbCheckTrapMsg();
  volatile Extended minus_one = -1;
  const Extended root = std::sqrt(minus_one);
  $PnErrSetCal();
  $PfSTR248($PnFInt(root));
}

void overflow_on_store() {
  $PbSetMcbMain(&kMcb);
  $PbSetCurLineDbg(7);
  // 1e300 fits a long double but lies far above the largest float, about 3.4e38. The fault arises
  // only in the narrowing, so the store comes before $PnErrSetCal here, not after it as in
  // divide_by_zero.
  volatile long double big = 1e300L;
  volatile float stored = $PbFstSng(big);
  $PnErrSetCal();
  (void)stored;
}

// A fault, then the same line draws and the next begins: the fault is reported with
// its own line, before anything is drawn from the faulty value.
bool drew_after_fault = false;
void fault_then_more() {
  $PbSetMcbMain(&kMcb);
  $PbSetCurLineDbg(12);
  $PbCheckTrapMsg();
  volatile long double zero = 0;
  // -1 / 0 is minus infinity, and minus infinity times 0 is NaN.
  const float x = $PbFstSng(-1.0L / zero * 0.0L);  // invalid: not a number
  $PnErrSetCal();
  $PbCheckTrapMsg();
  $PsLINE(0, 0, 10, 10, 0, 20, x, 0, 15, 0, 0, -1, 7);
  drew_after_fault = true;
  $PbSetCurLineDbg(13);
  $PbCheckTrapMsg();
}

void bad_index() {
  $PbSetMcbMain(&kMcb);
  $PbSetCurLineDbg(8);
  const int32_t dim[5] = {258, 4, 0, 1, 10};
  $PsDIM(dim);
  // Differs from the array just dimensioned only in its last value, 11 against 10.
  const int32_t at11[5] = {258, 4, 0, 1, 11};
  $PbAryVarAdr(at11);
}

void throws_other() {
  $PbSetMcbMain(&kMcb);
  $PbSetCurLineDbg(9);
  // Neither EndProgram nor HostLost, so it falls to run_program's catch-all, which reports the
  // last line set.
  throw std::runtime_error("anything");
}

TEST(Control, FaultsEndWithTheFatalMessageAndCode1) {
  const struct {
    void (*main)();
    const char* message;
  } kCases[] = {
      {divide_by_zero, "続行不可能なエラーが発生しました probe.cpp [42行]\n"},
      {invalid_into_text, "続行不可能なエラーが発生しました probe.cpp [43行]\n"},
      {overflow_on_store, "続行不可能なエラーが発生しました probe.cpp [7行]\n"},
      {fault_then_more, "続行不可能なエラーが発生しました probe.cpp [12行]\n"},
      {bad_index, "続行不可能なエラーが発生しました probe.cpp [8行]\n"},
      {throws_other, "続行不可能なエラーが発生しました probe.cpp [9行]\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    test::DemoRun run;
    testing::internal::CaptureStderr();
    EXPECT_EQ(run.run(c.main), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_EQ(run.host.fatal_text(), c.message);
    EXPECT_EQ(run.host.fatal_caption(), "相似な図形");
    // The flag is shared by the cases and not reset, so once set it fails each later case too.
    EXPECT_FALSE(drew_after_fault);
  }
}

// A host that keeps the start-up failure its box would show.
struct BoxedHost : rt::HeadlessHost {
  std::string caption, text;
  void show_startup_failure(const std::string& c, const std::string& t) override {
    caption = c;
    text = t;
  }
};

TEST(Control, MissingFontIsAStartupErrorNamingThePackage) {
#ifdef SF_BAKED_FONTS
  GTEST_SKIP() << "the fonts are inside the program";
#endif
  BoxedHost host;
  rt::StartOptions o;
  o.font_folder = "/nonexistent";
  testing::internal::CaptureStderr();
  EXPECT_EQ(rt::run_program(host, {demo::kTitle.bytes, $BAS_MAIN}, o), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("/nonexistent/shnm8x16r.pcf.gz"), std::string::npos) << err;
  EXPECT_NE(err.find("xfonts-shinonome"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  // The font is loaded in $PxTxtInit, before $PxScrInit calls the host's open(), so a missing font
  // stops the start-up with the title still unset.
  EXPECT_TRUE(host.title().empty());  // no window was opened
  // The same words in the host's box, under the program's title.
  EXPECT_EQ(host.caption, "相似な図形");
  EXPECT_EQ("similar-figures: " + host.text + "\n", err);
}

// A host whose display cannot be had: open() fails with the text given.
struct NoDisplayHost : BoxedHost {
  std::string why;
  void open(const std::string&) override { throw rt::StartupError(why); }
};

TEST(Control, AStartupFailureIsOneLineOnStderrAndWholeInTheBox) {
  const struct {
    const char* why;
    const char* line;
  } kCases[] = {
      {"No display.\n(for developers: none)",
       "similar-figures: No display. (for developers: none)\n"},
      {"画面がありません。\n（開発者向け: なし）",
       "similar-figures: 画面がありません。（開発者向け: なし）\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    NoDisplayHost host;
    host.why = c.why;
    rt::StartOptions o;
    // The fonts load before open() is called; with a bad folder their error would come first and
    // hide the one under test.
    o.font_folder = SF_FONT_DIR;
    testing::internal::CaptureStderr();
    EXPECT_EQ(rt::run_program(host, {demo::kTitle.bytes, $BAS_MAIN}, o), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    EXPECT_EQ(host.text, c.why);
  }
}

TEST(Control, SigtermEndsTheProgramAtTheNextPassWithCode0) {
  test::DemoRun run;
  // raise returns only after the handler has run, so g_signal is already set when the program goes
  // on. SignalScope has replaced the default action, which would kill the test process.
  run.at(21, 1, [] { std::raise(SIGTERM); });
  EXPECT_EQ(run.run(), 0);
  EXPECT_EQ(run.trace.back(), 21);
}

TEST(Numbers, PowerSquaresNegativeAndZeroBases) {
  EXPECT_EQ($PnFXy(-50, 2), 2500);
  EXPECT_EQ($PnFXy(0, 2), 0);
  // The base is 52.5 - 2^-18, the float just below 52.5. Its square needs at most 48 bits, so the
  // product is exact and the comparison can demand equality.
  EXPECT_EQ($PnFXy(-52.499996185302734375L, 2), 52.499996185302734375L * 52.499996185302734375L);
  EXPECT_EQ($PnFXy(2, -2), 0.25L);
}

TEST(Numbers, WholePartAndItsText) {
  rt::HeadlessHost host;
  rt::BareRuntime bare(host);
  const struct {
    long double v;
    const char* text;
  } kCases[] = {{52, "52"}, {142, "142"}, {0, "0"}, {-3, "-3"}, {2.5L, "2.5"}};
  for (const auto& c : kCases) {
    $PfSTR248(c.v);
    // Takes the text that $PfSTR248 has just left, so each conversion is paired with one pop.
    EXPECT_EQ(rt::pop_string(), c.text);
  }
  EXPECT_EQ($PnFInt(52.9999L), 52);
  // Rounds down, not towards zero: -0.5 gives -1, where a plain cast to int would give 0.
  EXPECT_EQ($PnFInt(-0.5L), -1);
}

}  // namespace
