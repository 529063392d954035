// The screen into window pixels: a whole frame at whole scales, sharp (the
// classrooms' screens, fullscreen) and reduced, on pixels of 2 and 4 bytes; and a
// quarter of the screen, as a step of the growth changes, fullscreen at 3840 x 2160.
// Needs no display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "app/font_folder.h"
#include "demo/globals.h"
#include "demo/lines.h"
#include "demo/texts.h"
#include "hosts/headless/headless_host.h"
#include "hosts/kit/scaler.h"
#include "runtime/runtime.h"
#include "runtime/startup.h"

namespace {

rt::Screen busy_screen() {
  rt::Screen s;
  for (int y = 0; y < rt::kScreenH; ++y)
    for (int x = 0; x < rt::kScreenW; ++x)
      s.set(x, y, static_cast<uint8_t>((x / 7 + y / 5) & 15));
  return s;
}

// Arguments: window width, height, bytes a pixel, the share of the screen drawn
// (1: all of it, 2: the top-left quarter).
void BM_Scale(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const int bytes = static_cast<int>(state.range(2));
  const int part = static_cast<int>(state.range(3));
  const rt::Screen s = busy_screen();
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * bytes);
  const rt::Target t{pixels.data(), w, h, w * bytes, bytes};
  rt::Colours c;
  for (uint32_t i = 0; i < 16; ++i)
    c.palette[i] = i * 0x111;
  c.map = [](const void*, uint32_t rgb) { return rgb; };
  c.packed = bytes == 4;  // as the Linux and the Windows windows' own pixels are
  const rt::Placement p = rt::place(w, h);
  rt::Scaler scaler;
  for (auto _ : state) {
    scaler.scale_into(s.data(), {0, 0, rt::kScreenW / part, rt::kScreenH / part}, p, c, t);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Scale)
    ->Args({672, 480, 4, 1})
    ->Args({1344, 960, 4, 1})
    ->Args({1344, 960, 2, 1})
    ->Args({1366, 768, 4, 1})
    ->Args({1920, 1080, 4, 1})
    ->Args({1920, 1080, 2, 1})
    ->Args({3840, 2160, 4, 1})
    ->Args({3840, 2160, 4, 2})
    ->Args({640, 457, 4, 1})
    ->Args({336, 240, 4, 1})
    ->ArgNames({"w", "h", "bytes", "part"})
    ->Unit(benchmark::kMicrosecond);

// The frames of the introduction's growth as the program presents them, with the
// rectangle each changed: a key starts the growth, and the run ends at the question
// after its last step.
struct Growth {
  std::vector<std::vector<uint8_t>> frames;
  std::vector<rt::Rect> changes;
};

const Growth& growth() {
  static const Growth g = [] {
    Growth out;
    rt::HeadlessHost host;
    host.keep_frames = true;
    rt::StartOptions o;
    o.font_folder = rt::font_folder();
    o.on_ready = [&host](rt::Runtime& r) {
      r.on_line = [&host, pressed = false](int32_t line) mutable {
        if (line == demo::kLineStartKey && !pressed) {
          host.press(' ');
          pressed = true;
        }
        if (line == demo::kLineQuestion) host.request_quit();
      };
    };
    rt::run_program(host, {demo::kTitle.bytes, $BAS_MAIN}, o);
    for (size_t i = 1; i < host.frames().size(); ++i) {
      const rt::Rect r =
          rt::changed(host.frames()[i - 1].frame.data(), host.frames()[i].frame.data());
      if (r.empty()) continue;
      out.frames.push_back(host.frames()[i].frame);
      out.changes.push_back(r);
    }
    return out;
  }();
  return g;
}

// One present of the growth a time, each frame's changed rectangle in turn, into a
// fullscreen window of w x h on packed pixels.
void BM_PresentGrowth(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const Growth& g = growth();
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  const rt::Target t{pixels.data(), w, h, w * 4, 4};
  rt::Colours c;
  std::copy(rt::kPalette.begin(), rt::kPalette.end(), c.palette.begin());
  c.map = [](const void*, uint32_t rgb) { return rgb; };
  c.packed = true;
  const rt::Placement p = rt::place(w, h);
  size_t i = 0;
  int largest = 0;
  for (const rt::Rect& r : g.changes)
    largest = std::max(largest, r.w * r.h);
  rt::Scaler scaler;
  for (auto _ : state) {
    scaler.scale_into(g.frames[i].data(), g.changes[i], p, c, t);
    benchmark::ClobberMemory();
    i = (i + 1) % g.frames.size();
  }
  state.counters["frames"] = static_cast<double>(g.frames.size());
  state.counters["largest_change_px"] = largest;
}
BENCHMARK(BM_PresentGrowth)
    ->Args({1920, 1080})
    ->Args({2016, 1440})
    ->Args({3840, 2160})
    ->ArgNames({"w", "h"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
