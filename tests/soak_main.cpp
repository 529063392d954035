// The soak: many sessions in one run, each restarted from the closing menu with 9,
// Enter pressed at random steps (a fixed seed). Every table must show the lengths of
// the steps pressed, and the heap must not grow from the first cycle to the last.
// Usage: sf_soak [CYCLES] [SEED]
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define SF_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SF_ASAN 1
#endif
#endif
#ifdef SF_ASAN
#include <sanitizer/allocator_interface.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "tests/demo_run.h"
#include "tests/pixels.h"

namespace {

// The whole parts of AB and CD after each step.
const int kAB[21] = {0,  52, 55, 57, 60,  63,  67,  70,  73,  77, 81,
                     85, 89, 94, 98, 103, 109, 114, 120, 126, 132};
const int kCD[21] = {0,  56, 59,  62,  65,  68,  72,  75,  79,  83, 87,
                     92, 96, 101, 106, 111, 117, 123, 129, 136, 142};

test::Pixels expected_rows(const std::vector<int>& steps) {
  rt::Screen s;
  int k = 0;
  for (int step : steps) {
    if (k > 18) break;
    const std::string a = std::to_string(kAB[step]), c = std::to_string(kCD[step]);
    test::text(s, a.data(), a.size(), 410, 16 * k + 85, 15);
    test::text(s, c.data(), c.size(), 460, 16 * k + 85, 15);
    k += 2;
  }
  return test::pixels_of(s, 15);
}

// The bytes the program has allocated and not freed. AddressSanitizer's allocator
// takes the place of malloc's, whose own count then stays at 0.
size_t heap_in_use() {
#ifdef SF_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const int cycles = std::max(2, argc > 1 ? std::atoi(argv[1]) : 1000);
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 20261222u;
  std::mt19937 random(seed);
  test::font();  // loaded before the first heap reading

  test::DemoRun run;
  run.keep_trace = false;
  run.pass_limit = 30'000'000ull * static_cast<uint64_t>(cycles);
  run.time_limit_ns = 60'000'000'000ll * cycles;
  std::vector<std::vector<int>> pressed(static_cast<size_t>(cycles) + 1);
  int bad_tables = 0;
  size_t heap_after_first = 0, heap_after_last = 0;

  // The heap right after the first restart and right after the last one.
  run.at(17, 2, [&] { heap_after_first = heap_in_use(); });
  run.at(17, cycles, [&] { heap_after_last = heap_in_use(); });

  // Cycle n runs from its n-th arrival at line 21 to its n-th at line 73.
  for (int n = 1; n <= cycles; ++n) {
    run.key_at(21, n, ' ');
    run.key_at(36, n, 'n');
    run.key_at(59, n, 13);  // starts the steps; records nothing
    for (int step = 1; step <= 20; ++step) {
      if (random() % 3 != 0) continue;
      pressed[static_cast<size_t>(n)].push_back(step);
      run.key_at(62, 20 * (n - 1) + step, 13);
    }
    run.at(73, n, [&, n] {
      const rt::Screen s = test::screen_now();
      if (test::pixels_of(s, 15, 400, 74, 500, 394) !=
          expected_rows(pressed[static_cast<size_t>(n)]))
        ++bad_tables;
      if (K != 2.0f * std::min<size_t>(10, pressed[static_cast<size_t>(n)].size())) ++bad_tables;
      if (n == cycles)
        run.host.press('1');
      else
        run.host.press('9');
    });
  }
  const int code = run.run();
  std::printf(
      "cycles %d, seed %u: exit code %d, tables wrong %d, heap in use after the "
      "first restart %zu B, after the last %zu B\n",
      cycles, seed, code, bad_tables, heap_after_first, heap_after_last);
  // A heap that reads 0 was not read: the check would hold whatever the program did.
  const bool ok = code == 0 && !run.stopped_by_limit && bad_tables == 0 &&
                  run.arrivals(73) == cycles && heap_after_first > 0 &&
                  heap_after_last <= heap_after_first;
  std::puts(ok ? "soak passed" : "soak FAILED");
  return ok ? 0 : 1;
}
