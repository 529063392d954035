// The pace of the lesson: how fast the program's nominal time runs against the
// host's clock. The program's passes stay its own; at pace 0.5 each is worth twice
// the nominal time, so every frame and number is the same, only slower.
#pragma once

#include <cstddef>

namespace rt {

inline constexpr double kPaces[] = {0.25, 0.5, 1, 2};
inline constexpr size_t kPaceCount = sizeof kPaces / sizeof kPaces[0];

// Whether `pace` is one of kPaces.
constexpr bool known_pace(double pace) {
  for (double p : kPaces)
    if (p == pace) return true;
  return false;
}

// The next pace in kPaces slower (step -1) or faster (+1), kept at the ends; a pace
// not in the list gives 1.
constexpr double next_pace(double pace, int step) {
  for (size_t i = 0; i < kPaceCount; ++i) {
    if (kPaces[i] != pace) continue;
    if (step < 0) return i > 0 ? kPaces[i - 1] : pace;
    return i + 1 < kPaceCount ? kPaces[i + 1] : pace;
  }
  return 1;
}

}  // namespace rt
