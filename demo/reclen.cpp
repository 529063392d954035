// RECLEN (lines 107 to 112): writes the lengths of AB and CD into the next table row.
#include <cmath>

#include "demo/globals.h"
#include "demo/statements.h"

namespace {

// INT(SQR((X(a) - X(b)) ^ 2 + (Y(a) - Y(b)) ^ 2)), pushed as its decimal text; no
// intermediate result is rounded to single.
void length_text(int32_t a, int32_t b) {
  const Extended dx = static_cast<Extended>(*$elem(X, a)) - *$elem(X, b);
  $PnErrSetCal();
  const Extended sx = $PnFXy(dx, 2);
  $PnErrSetCal();
  const Extended dy = static_cast<Extended>(*$elem(Y, a)) - *$elem(Y, b);
  $PnErrSetCal();
  const Extended sy = $PnFXy(dy, 2);
  $PnErrSetCal();
  const Extended sum = sx + sy;
  $PnErrSetCal();
  const Extended root = std::sqrt(sum);
  $PnErrSetCal();
  const Extended whole = $PnFInt(root);
  $PnErrSetCal();
  $PfSTR248(whole);
}

// SYMBOL (x, 16 * K + 85), the length of side a-b, colour 15, mode -1.
void show_length(int32_t a, int32_t b, float x) {
  $PbCheckTrapMsg();
  length_text(a, b);
  const Extended row_y = Extended{16} * K + 85;
  $PnErrSetCal();
  const float y = demo::single(row_y);
  $PsSYMBOL40(0, 0, x, y, 1, 1, 15, 0, -1, 1);
}

}  // namespace

void RECLEN() {
  $PbSetCurLineDbg(108);
  $PbCheckTrapMsg();
  if (K > 18.0f) {
    $PsRETURN();
    return;
  }
  $PbSetCurLineDbg(109);
  show_length(1, 2, 410);
  $PbSetCurLineDbg(110);
  show_length(3, 4, 460);
  $PbSetCurLineDbg(111);
  $PbCheckTrapMsg();
  demo::let(K, static_cast<Extended>(K) + 2);
  $PbSetCurLineDbg(112);
  $PbCheckTrapMsg();
  $PsRETURN();
}
