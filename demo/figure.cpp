// The figure's drawing routines: DRAWFIG, ERASEFIG, KEEPORIG (lines 79 to 99) and
// AUXLINES (lines 113 to 119).
#include <cstring>

#include "demo/globals.h"
#include "demo/statements.h"
#include "demo/texts.h"

namespace {

int32_t bits(float f) {
  int32_t w;
  std::memcpy(&w, &f, sizeof w);
  return w;
}

// The closed outline A-B-C-D-E-A at the current coordinates, as one CONNECT.
void outline(int32_t mode, int32_t colour) {
  static constexpr int32_t kPath[6] = {1, 2, 3, 4, 5, 1};
  int32_t block[7 + 3 * 6 + 1] = {13, 6, -1, 0, 0, mode, colour};
  int32_t* w = block + 7;
  for (int p = 5; p >= 0; --p) {  // the last point first
    *w++ = bits(*$elem(Y, kPath[p]));
    *w++ = bits(*$elem(X, kPath[p]));
    *w++ = 0;
  }
  *w = 0;
  $PsCONNECT(block);
}

// One label: its letter at (x, y), mode -1.
void label(demo::Text t, Extended x, Extended y, int32_t colour) {
  $PbFldConst(t.bytes, t.length);
  const float fx = demo::single(x);
  const float fy = demo::single(y);
  $PsSYMBOL40(0, 0, fx, fy, 1, 1, colour, 0, -1, 1);
}

Extended x_of(int32_t i) {
  return *$elem(X, i);
}
Extended y_of(int32_t i) {
  return *$elem(Y, i);
}

// Lines 81 to 83 of DRAWFIG, and the same three lines of KEEPORIG and ERASEFIG.
void labels(int32_t first_line, int32_t colour) {
  $PbSetCurLineDbg(first_line);
  $PbCheckTrapMsg();
  label(demo::kA, x_of(1), y_of(1) + 2, colour);
  $PbCheckTrapMsg();
  label(demo::kB, x_of(2), y_of(2) + 2, colour);
  $PbSetCurLineDbg(first_line + 1);
  $PbCheckTrapMsg();
  label(demo::kC, x_of(3), y_of(3), colour);
  $PbCheckTrapMsg();
  label(demo::kD, x_of(4), y_of(4) - 8, colour);
  $PbSetCurLineDbg(first_line + 2);
  $PbCheckTrapMsg();
  label(demo::kE, x_of(5) - 8, y_of(5), colour);
}

void guide_line(int32_t line, int32_t i) {
  $PbSetCurLineDbg(line);
  $PbCheckTrapMsg();
  $PsLINE(0, 0, 0.0f, 0.0f, 0, *$elem(X, i), *$elem(Y, i), 0, 13, 0, 0, -1, 7);
}

}  // namespace

void DRAWFIG() {
  $PbSetCurLineDbg(80);
  $PbCheckTrapMsg();
  outline(0, 11);
  labels(81, 11);
  $PbSetCurLineDbg(84);
  $PbCheckTrapMsg();
  $PsRETURN();
}

void KEEPORIG() {
  $PbSetCurLineDbg(87);
  $PbCheckTrapMsg();
  $PsGOSUB(ERASEFIG);
  $PbSetCurLineDbg(88);
  $PbCheckTrapMsg();
  outline(0, 5);
  labels(89, 0);
  $PbSetCurLineDbg(92);
  $PbCheckTrapMsg();
  $PsRETURN();
}

void ERASEFIG() {
  $PbSetCurLineDbg(95);
  $PbCheckTrapMsg();
  outline(1, 11);
  labels(96, 0);
  $PbSetCurLineDbg(99);
  $PbCheckTrapMsg();
  $PsRETURN();
}

void AUXLINES() {
  guide_line(114, 1);
  guide_line(115, 2);
  guide_line(116, 3);
  guide_line(117, 4);
  guide_line(118, 5);
  $PbSetCurLineDbg(119);
  $PbCheckTrapMsg();
  $PsRETURN();
}
