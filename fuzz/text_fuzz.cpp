// Fuzzes the text path: any bytes drawn as Shift-JIS text at any coordinates (far
// off-screen, negative, huge, NaN, infinite), with any colour and mode, through
// SYMBOL, LINE and PRINT. Input: x, y as float bits, colour, mode, column and row
// (4 bytes each), then the text.
#include <cfenv>
#include <cstdint>
#include <cstring>
#include <memory>

#include "hosts/headless/headless_host.h"
#include "runtime/bare_runtime.h"
#include "runtime/ops.h"

namespace {
struct World {
  rt::HeadlessHost host;
  rt::BareRuntime bare{host, SF_FONT_DIR};
};

template <typename T>
T take(const uint8_t*& data, size_t& size) {
  T v{};
  if (size >= sizeof v) {
    std::memcpy(&v, data, sizeof v);
    data += sizeof v;
    size -= sizeof v;
  }
  return v;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World w;
  const float x = take<float>(data, size), y = take<float>(data, size);
  const int32_t colour = take<int32_t>(data, size), mode = take<int32_t>(data, size);
  const int32_t col = take<int32_t>(data, size), row = take<int32_t>(data, size);
  // The text in a buffer of exactly its size: a read past it is a report.
  std::unique_ptr<char[]> text(new char[size ? size : 1]);
  if (size) std::memcpy(text.get(), data, size);
  const auto n = static_cast<int32_t>(size);

  // The values come from the input, not from the program's arithmetic: no fault of
  // the program's is pending when a statement starts (a NaN compared on the way
  // raises a flag that a drawing statement would take for the program's own).
  const auto clean = [] { std::feclearexcept(FE_ALL_EXCEPT); };
  $PbFldConst(text.get(), n);
  clean();
  $PsSYMBOL40(0, 0, x, y, 1, 1, colour, 0, mode, 1);
  clean();
  $PsLINE(0, 0, x, y, 0, y, x, 0, colour, 0, 0, -1, 7);
  $PsLOCATE(col, row, 1, 0, 3);
  $PsPRINTs(0);
  $PbFldConst(text.get(), n);
  clean();
  $PsPRINT5(2);
  $PsPRINTend();

  // ASan and UBSan watch every access; the statements must also leave the string
  // stack as they found it.
  if (w.bare.r.string_depth != 0) __builtin_trap();
  return 0;
}
