// The runtime's hot paths: the pass, the key read, drawing the figure, presenting.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "demo/globals.h"
#include "hosts/headless/headless_host.h"
#include "hosts/sdl/sdl_host.h"
#include "runtime/bare_runtime.h"

namespace {

// A runtime on the headless host with the fonts and the demonstration's arrays, as
// the start-up leaves it; the pass clock stays off unless a benchmark turns it on.
struct Fixture {
  rt::HeadlessHost host;
  rt::BareRuntime bare{host, SF_FONT_DIR};
  rt::Runtime& r = bare.r;
  Fixture() {
    $PbSetMcbMain(&$PvMCB);
    const int32_t dx[5] = {258, 4, X, 1, 10}, dy[5] = {258, 4, Y, 1, 10};
    $PsDIM(dx);
    $PsDIM(dy);
    const float xs[] = {50, 100, 130, 80, 25}, ys[] = {150, 150, 100, 80, 130};
    for (int i = 0; i < 5; ++i) {
      *$elem(X, i + 1) = xs[i];
      *$elem(Y, i + 1) = ys[i];
    }
  }
};

void BM_PassClockOff(benchmark::State& state) {
  rt::stop_clock();
  for (auto _ : state) {
    $PbCheckTrapMsg();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PassClockOff);

// The pass with its service every 1000 passes on the headless host (whose sleep is
// virtual): what a pass costs the program on average, apart from sleeping.
void BM_PassServiced(benchmark::State& state) {
  Fixture f;
  if (state.range(0)) f.r.keys.push(13);
  f.bare.start_clock();
  for (auto _ : state) {
    $PbCheckTrapMsg();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PassServiced)->Arg(0)->Arg(1)->ArgName("key_waiting");

// One pass of the delay loop as the demonstration runs it: yield, add, store, checks;
// with the pass clock off (range 0) and on.
void BM_DelayLoopPass(benchmark::State& state) {
  Fixture f;
  if (state.range(0)) f.bare.start_clock();
  float i = 1;
  for (auto _ : state) {
    $PbCheckTrapMsg();
    const long double v = static_cast<long double>(i) + 1;
    $PnErrSetCal();
    i = $PbFstSng(v);
    $PnErrSetCal();
    if (i > 1e6f) i = 1;
    benchmark::DoNotOptimize(i);
  }
}
BENCHMARK(BM_DelayLoopPass)->Arg(0)->Arg(1)->ArgName("clock");

// The add and the store to single alone, for the cost of the store.
void BM_AddAndStoreToSingle(benchmark::State& state) {
  float i = 1;
  for (auto _ : state) {
    i = $PbFstSng(static_cast<long double>(i) + 1);
    if (i > 1e6f) i = 1;
    benchmark::DoNotOptimize(i);
  }
}
BENCHMARK(BM_AddAndStoreToSingle);

// The same with the flags read after each store, as a check made at once costs (it
// is made at a new line, a drawing, a key read and every 1000 passes instead).
void BM_AddStoreAndReadTheFlags(benchmark::State& state) {
  float i = 1;
  for (auto _ : state) {
    i = $PbFstSng(static_cast<long double>(i) + 1);
    rt::check_calc();
    if (i > 1e6f) i = 1;
    benchmark::DoNotOptimize(i);
  }
}
BENCHMARK(BM_AddStoreAndReadTheFlags);

void BM_Inkey(benchmark::State& state) {
  Fixture f;
  BasString a;
  for (auto _ : state) {
    if (state.range(0)) f.r.keys.push('5');
    $PfINKEY24(0);
    $PbStVar5(a);
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_Inkey)->Arg(0)->Arg(1)->ArgName("key_waiting");

void BM_DrawAndEraseFigure(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    $PsGOSUB(DRAWFIG);
    $PsGOSUB(ERASEFIG);
  }
}
BENCHMARK(BM_DrawAndEraseFigure);

// Needs a display (run it under Xvfb). Each frame differs from the last by one
// step of the growing figure, as in the introduction: the changed part is found,
// scaled and sent.
void BM_PresentFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY");
    return;
  }
  rt::WindowOptions window;
  window.scale = static_cast<int>(state.range(0));
  window.font_folder = SF_FONT_DIR;
  rt::SdlHost host(window);
  host.open("bench");
  Fixture f;
  rt::Screen frames[2];
  $PsGOSUB(DRAWFIG);
  frames[0] = f.r.screen;
  for (int i = 1; i <= 10; ++i)
    *$elem(X, i) *= 1.05f, *$elem(Y, i) *= 1.05f;
  $PsGOSUB(DRAWFIG);
  frames[1] = f.r.screen;
  int n = 0;
  for (auto _ : state)
    host.present(frames[n++ & 1]);
}
BENCHMARK(BM_PresentFrame)->Arg(1)->Arg(2)->ArgName("scale")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
