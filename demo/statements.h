// The idioms the main routine's lines are made of: a store, a loop's NEXT, the key
// wait and the delay loop. Each yields before its statement as every statement does.
#pragma once

#include "demo/globals.h"
#include "demo/texts.h"

namespace demo {

// A value rounded to single, as a store or a single argument takes it.
inline float single(Extended value) {
  const float f = $PbFstSng(value);
  $PnErrSetCal();
  return f;
}

// v = value, rounded to single when stored.
inline void let(float& v, Extended value) {
  v = single(value);
}

// NEXT: adds 1 to the counter; true while it is at most the limit.
inline bool next(float& counter, float limit) {
  $PbCheckTrapMsg();
  const Extended v = static_cast<Extended>(counter) + 1;
  $PnErrSetCal();
  let(counter, v);
  return counter <= limit;
}

// True when A$ equals the one-byte text t.
inline bool key_is(Text t) {
  $PbFldVar5(A$);
  $PbFldConst(t.bytes, t.length);
  return $PbCMP5() == 0;
}

// WAITKEY: A$ = INKEY$ : IF A$ = "" THEN (this line), on the given line.
inline void waitkey(int32_t line) {
  for (;;) {
    $PbSetCurLineDbg(line);
    $PbCheckTrapMsg();
    $PfINKEY24(0);
    $PbStVar5(A$);
    $PbCheckTrapMsg();
    $PbFldVar5(A$);
    $PbFldNull();
    if ($PbCMP5() != 0) return;
  }
}

// DELAYLOOP: FOR I = 1 TO passes : NEXT, one yield per pass.
inline void delayloop(float passes) {
  $PbCheckTrapMsg();
  let(I, 1);
  while (next(I, passes)) {
  }
}

// A text drawn at (x, y) in colour 11 with the given mode.
inline void show(Text t, float x, float y, int32_t mode) {
  $PbCheckTrapMsg();
  $PbFldConst(t.bytes, t.length);
  $PsSYMBOL40(0, 0, x, y, 1, 1, 11, 0, mode, 1);
}

// One element store: array(index) = value.
inline void let_elem(int32_t array, int32_t index, Extended value) {
  $PbCheckTrapMsg();
  float* e = $elem(array, index);
  let(*e, value);
}

}  // namespace demo
