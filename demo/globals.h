// The demonstration's variables, all global, and its module block.
#pragma once

#include <cstdint>

#include "runtime/ops.h"

extern BasString A$;  // the last key read
extern float I;       // loop counter; column pitch 50 while the table is drawn
extern float J;       // animation step; grid line index
extern float K;       // row counter of the measurement table
extern float BAI;     // scale factor of one enlargement step
extern float Y_;  // the scalar Y (row pitch of the table); C++ needs a name apart from the array

// The arrays X(10) and Y(10) live in the runtime; these are their numbers.
constexpr int32_t X = 0;
constexpr int32_t Y = 1;

extern const rt::ModuleBlock $PvMCB;

// The address of array element (index), as the compiled code asks the runtime for it.
inline float* $elem(int32_t array, int32_t index) {
  const int32_t block[5] = {258, 4, array, 1, index};
  return $PbAryVarAdr(block);
}

// The subroutines.
void DRAWFIG();
void KEEPORIG();
void ERASEFIG();
void AUXLINES();
void RECLEN();

void $BAS_MAIN();
