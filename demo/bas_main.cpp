// The main routine: the demonstration's numbered source lines 1 to 77. Each line
// reports its number first; each statement yields first. Lines without a
// statement (1 to 10, 14 to 16, 30, 33, 34, 39, 50, 52 to 54, 68) produce no code.
#include "demo/globals.h"
#include "demo/statements.h"
#include "demo/texts.h"

using demo::delayloop;
using demo::key_is;
using demo::let;
using demo::let_elem;
using demo::next;
using demo::show;
using demo::single;
using demo::waitkey;

namespace {

// The figure reset: Y(1) to Y(5) on the current line, X(1) to X(5) on x_line.
void figure_reset(int32_t x_line) {
  let_elem(Y, 1, 150);
  let_elem(Y, 2, 150);
  let_elem(Y, 3, 100);
  let_elem(Y, 4, 80);
  let_elem(Y, 5, 130);
  $PbSetCurLineDbg(x_line);
  let_elem(X, 1, 50);
  let_elem(X, 2, 100);
  let_elem(X, 3, 130);
  let_elem(X, 4, 80);
  let_elem(X, 5, 25);
}

// One element of the enlargement step: array(I) = array(I) * BAI.
void scale_elem(int32_t array) {
  $PbCheckTrapMsg();
  float* target = $elem(array, $PbFstLng(I));
  const Extended v = static_cast<Extended>(*$elem(array, $PbFstLng(I))) * BAI;
  $PnErrSetCal();
  let(*target, v);
}

// The enlargement step: FOR I = 1 TO 10 : X(I) = X(I) * BAI : Y(I) = Y(I) * BAI : NEXT.
void enlarge(int32_t first_line) {
  $PbSetCurLineDbg(first_line);
  $PbCheckTrapMsg();
  let(I, 1);
  do {
    $PbSetCurLineDbg(first_line + 1);
    scale_elem(X);
    $PbSetCurLineDbg(first_line + 2);
    scale_elem(Y);
    $PbSetCurLineDbg(first_line + 3);
  } while (next(I, 10));
}

// IF J = 1 THEN GOSUB KEEPORIG ELSE GOSUB ERASEFIG
void keep_or_erase(int32_t line) {
  $PbSetCurLineDbg(line);
  $PbCheckTrapMsg();
  if (J == 1.0f)
    $PsGOSUB(KEEPORIG);
  else
    $PsGOSUB(ERASEFIG);
}

void gosub(int32_t line, void (*subroutine)()) {
  $PbSetCurLineDbg(line);
  $PbCheckTrapMsg();
  $PsGOSUB(subroutine);
}

// LINE (x1, y1)-(x2, y2), 9: the table's grid.
void grid_line(Extended x1, Extended y1, Extended x2, Extended y2) {
  $PbCheckTrapMsg();
  const float a = single(x1), b = single(y1);
  const float c = single(x2), d = single(y2);
  $PsLINE(0, 0, a, b, 0, c, d, 0, 9, 0, 0, -1, 7);
}

}  // namespace

void $BAS_MAIN() {
  $PbSetMcbMain(&$PvMCB);
  $PbSetMcb(&$PvMCB);

  $PbSetCurLineDbg(11);
  $PbCheckTrapMsg();
  $PsCOLOR(0, 7, 0, 7, 0, 15);
  $PbSetCurLineDbg(12);
  $PbCheckTrapMsg();
  let(BAI, 1.05L);
  $PbSetCurLineDbg(13);
  {
    const int32_t dim_x[5] = {258, 4, X, 1, 10};
    const int32_t dim_y[5] = {258, 4, Y, 1, 10};
    $PbCheckTrapMsg();
    $PsDIM(dim_x);
    $PsDIM(dim_y);
  }

L15:  // the closing menu's 9 comes here; the line holds no statement
L17:
  $PbSetCurLineDbg(17);
  $PbCheckTrapMsg();
  $PsCLS(0, 0);
  figure_reset(18);
  gosub(19, DRAWFIG);
  $PbSetCurLineDbg(20);
  show(demo::kPressEnter, 400, 350, 0);
  waitkey(21);
  $PbSetCurLineDbg(22);
  show(demo::kPressEnter, 400, 350, 1);

  $PbSetCurLineDbg(23);
  $PbCheckTrapMsg();
  let(J, 1);
  do {
    $PbSetCurLineDbg(24);
    delayloop(200000);
    keep_or_erase(25);
    enlarge(26);
    gosub(31, DRAWFIG);
    $PbSetCurLineDbg(32);
  } while (next(J, 20));

  $PbSetCurLineDbg(35);
  show(demo::kWatchAgain, 400, 350, 0);
  waitkey(36);
  $PbSetCurLineDbg(37);
  $PbCheckTrapMsg();
  if (key_is(demo::kKeyY) || key_is(demo::kKeyy)) goto L38;
  goto L39;
L38:
  $PbSetCurLineDbg(38);
  $PbCheckTrapMsg();
  goto L17;
L39:
  $PbSetCurLineDbg(40);
  show(demo::kWatchAgain, 400, 350, 1);

  // The measurement table.
  $PbSetCurLineDbg(41);
  $PbCheckTrapMsg();
  let(I, 50);
  $PbCheckTrapMsg();
  let(Y_, 32);
  $PbCheckTrapMsg();
  $PsCLS(0, 0);
  $PbSetCurLineDbg(42);
  $PbCheckTrapMsg();
  let(J, 1);
  do {
    $PbSetCurLineDbg(43);
    grid_line(400, static_cast<Extended>(Y_) * J + 10, 500, static_cast<Extended>(Y_) * J + 10);
    $PbSetCurLineDbg(44);
  } while (next(J, 12));
  $PbSetCurLineDbg(45);
  $PbCheckTrapMsg();
  let(J, 1);
  do {
    $PbSetCurLineDbg(46);
    grid_line(static_cast<Extended>(I) * J + 350, 42, static_cast<Extended>(I) * J + 350, 394);
    $PbSetCurLineDbg(47);
  } while (next(J, 3));
  $PbSetCurLineDbg(48);
  show(demo::kHeadAB, 410, 55, 0);
  $PbSetCurLineDbg(49);
  show(demo::kHeadCD, 460, 55, 0);
  $PbSetCurLineDbg(51);
  show(demo::kEnterStarts, 350, 0, 0);

  // The measurement phase.
  $PbSetCurLineDbg(55);
  figure_reset(56);
  gosub(57, DRAWFIG);
  $PbSetCurLineDbg(58);
  show(demo::kEnterRecords, 350, 20, 0);
  waitkey(59);
  $PbSetCurLineDbg(60);
  $PbCheckTrapMsg();
  let(K, 0);
  $PbSetCurLineDbg(61);
  $PbCheckTrapMsg();
  let(J, 1);
  do {
    $PbSetCurLineDbg(62);
    delayloop(1000000);
    keep_or_erase(63);
    enlarge(64);
    gosub(69, DRAWFIG);
    $PbSetCurLineDbg(70);
    $PbCheckTrapMsg();
    $PfINKEY24(0);
    $PbStVar5(A$);
    $PbCheckTrapMsg();
    $PbFldVar5(A$);
    {
      static const int32_t kChr13[2] = {1, 13};
      $PfCHR24(kChr13);
    }
    if ($PbCMP5() == 0) $PsGOSUB(RECLEN);
    $PbSetCurLineDbg(71);
  } while (next(J, 20));

  // The closing menu.
  $PbSetCurLineDbg(72);
  $PbCheckTrapMsg();
  $PsLOCATE(0, 0, 1, 0, 3);
  $PbCheckTrapMsg();
  $PsPRINTs(0);
  $PbFldConst(demo::kClosingMenu.bytes, demo::kClosingMenu.length);
  $PsPRINT5(2);
  $PsPRINTend();
L73:
  waitkey(73);
  $PbSetCurLineDbg(74);
  $PbCheckTrapMsg();
  if (key_is(demo::kKey1)) $PsEND(0);
  $PbSetCurLineDbg(75);
  $PbCheckTrapMsg();
  if (key_is(demo::kKey5)) $PsGOSUB(AUXLINES);
  $PbSetCurLineDbg(76);
  $PbCheckTrapMsg();
  if (key_is(demo::kKey9)) goto L15;
  $PbSetCurLineDbg(77);
  $PbCheckTrapMsg();
  goto L73;
}
