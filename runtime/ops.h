// The runtime's statement operations, as a compiled program calls them: each takes
// its values in call order, and texts travel on the runtime's string stack.
#pragma once

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "runtime/calc_check.h"
#include "runtime/pass_clock.h"
#include "runtime/runtime.h"

// A program's string variable: Shift-JIS bytes.
using BasString = std::string;

// The extended type an expression is evaluated in before a store rounds it to
// single. On x86 it is the x87's 80-bit long double. WebAssembly's long double is a
// 128-bit type done in software; double holds every product of two singles exactly
// (24 + 24 bits of 53), and the program's tables come out the same on it.
#if defined(__wasm__)
using Extended = double;
#else
using Extended = long double;
#endif

// Drawing.
void $PsCOLOR(int32_t, int32_t fore, int32_t, int32_t back, int32_t, int32_t print);
void $PsCLS(int32_t, int32_t);
void $PsLINE(int32_t, int32_t, float x1, float y1, int32_t, float x2, float y2, int32_t,
             int32_t colour, int32_t, int32_t, int32_t, int32_t);
// block: 13, point count, -1, 0, 0, mode, colour, then y, x (float bits), 0 for each
// point, the last point first, then 0.
void $PsCONNECT(const int32_t* block);
// The text is taken from the string stack.
void $PsSYMBOL40(int32_t, int32_t, float x, float y, int32_t scale_x, int32_t scale_y,
                 int32_t colour, int32_t, int32_t mode, int32_t);

// The text screen.
void $PsLOCATE(int32_t col, int32_t row, int32_t cursor, int32_t, int32_t);
void $PsPRINTs(int32_t channel);
void $PsPRINT5(int32_t item_code);  // the item is taken from the string stack
void $PsPRINTend();

// Keys and strings.
void $PfINKEY24(int32_t);             // pushes "" or the key's one-byte string
void $PfCHR24(const int32_t* words);  // words: count 1, then the character code
void $PbFldVar5(const BasString& v);
void $PbFldConst(const char* bytes, int32_t length);
void $PbFldNull();
int32_t $PbCMP5();  // pops two strings: 0 when they are equal
void $PbStVar5(BasString& v);

// Numbers. An array block: 258, 4, array number, 1, upper bound (DIM) or index.
void $PsDIM(const int32_t* block);
float* $PbAryVarAdr(const int32_t* block);
int32_t $PbFstLng(Extended v);
inline float $PbFstSng(Extended v);
Extended $PnFXy(Extended base, int32_t exponent);
Extended $PnFInt(Extended v);
void $PfSTR248(Extended v);  // pushes the decimal text
inline void $PnErrSetCal();

// Control.
void $PsGOSUB(void (*subroutine)());
void $PsRETURN();
[[noreturn]] void $PsEND(int32_t);
void $PbSetMcbMain(const rt::ModuleBlock* mcb);
void $PbSetMcb(const rt::ModuleBlock* mcb);
inline void $PbCheckTrapMsg() {
  rt::pass();
}
void $PbSetCurLineDbg(int32_t line);

// The calculation check and the store to single follow every operation of every
// pass, so they are inline; their faults are not.
namespace rt {
[[noreturn]] void single_out_of_range();
}  // namespace rt

inline void $PnErrSetCal() {
  if constexpr (!rt::kStickyCalcFlags) rt::check_calc();  // else at the next point that shows
}

inline float $PbFstSng(Extended v) {
  // x87: a store beyond the single range raises the overflow flag itself. Without
  // sticky flags: not finite, or beyond the single range (WebAssembly has no flags,
  // so a fault shows in the value alone).
  if constexpr (!rt::kStickyCalcFlags) {
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) rt::single_out_of_range();
  }
  return static_cast<float>(v);
}
