// The calculation check: the floating-point fault flags the program's arithmetic
// raised (FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW), read and acted on.
#pragma once

#include <cfenv>

namespace rt {

[[noreturn]] void calculation_fault();  // clears the flags, throws the fatal error

// WebAssembly has no floating-point status flags: its <cfenv> names none of them.
// There a fault shows in the result alone, which is checked where it is used: a
// store to single, a conversion to a whole number, STR$.
#if defined(FE_INVALID) && defined(FE_DIVBYZERO) && defined(FE_OVERFLOW)
constexpr int kCalcFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
#else
constexpr int kCalcFaults = 0;
#endif

// On x86 the program's arithmetic is long double, done in the x87 unit, and so is
// every store to single: the x87 status word holds every flag the program can
// raise, and a raised flag stays raised until it is cleared. Reading that word
// makes the processor finish every x87 operation before it, which costs more than
// the whole of a delay-loop pass; so the check after each operation is left to the
// next point where the program could be seen to go past a fault: a new line, a
// drawing or text made of values, a conversion to a whole number, a key read, END,
// the end of the main routine, and every service of the pass clock (at most 1000
// passes later, on the same line). A fault still ends the program with the line
// where it happened, before anything the program does after it can be seen.
// Elsewhere (WebAssembly has no flags; other targets read them dearly in other
// ways) each operation is checked at once.
#if defined(__x86_64__) || defined(__i386__)
constexpr bool kStickyCalcFlags = true;
#else
constexpr bool kStickyCalcFlags = false;
#endif

// Both units' flags: the compiler may do a long double sum that is stored to single
// as a single sum in SSE, with the same result and its flags raised there.
inline int raised_calc_faults() {
#if defined(FE_INVALID)
  return std::fetestexcept(kCalcFaults);
#else
  return 0;
#endif
}

// Ends the program with the current line when an operation since the last check
// raised a fault.
inline void check_calc() {
  if (raised_calc_faults()) calculation_fault();
}

}  // namespace rt
