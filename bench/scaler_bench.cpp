// The screen into window pixels: a whole frame at whole scales and reduced, on
// pixels of 2 and 4 bytes. Needs no display.
#include <benchmark/benchmark.h>

#include <vector>

#include "hosts/kit/scaler.h"

namespace {

rt::Screen busy_screen() {
  rt::Screen s;
  for (int y = 0; y < rt::kScreenH; ++y)
    for (int x = 0; x < rt::kScreenW; ++x)
      s.set(x, y, static_cast<uint8_t>((x / 7 + y / 5) & 15));
  return s;
}

// Arguments: window width, height, bytes a pixel.
void BM_ScaleWholeFrame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const int bytes = static_cast<int>(state.range(2));
  const rt::Screen s = busy_screen();
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * bytes);
  const rt::Target t{pixels.data(), w, h, w * bytes, bytes};
  rt::Colours c;
  for (uint32_t i = 0; i < 16; ++i)
    c.palette[i] = i * 0x111;
  c.map = [](const void*, uint32_t rgb) { return rgb; };
  const rt::Placement p = rt::place(w, h);
  for (auto _ : state) {
    rt::scale_into(s.data(), {0, 0, rt::kScreenW, rt::kScreenH}, p, c, t);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScaleWholeFrame)
    ->Args({672, 480, 4})
    ->Args({1344, 960, 4})
    ->Args({1344, 960, 2})
    ->Args({640, 457, 4})
    ->Args({336, 240, 4})
    ->ArgNames({"w", "h", "bytes"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
