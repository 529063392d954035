// Numbers: arrays of singles, conversions, power, whole part, STR$ and the
// calculation check. Expressions arrive in the extended type; a store rounds to float.
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "runtime/ops.h"

using rt::g_rt;

namespace {
constexpr int32_t kSingleArray = 258;

std::vector<float>& array_of(const int32_t* block) {
  const int32_t n = block[2];
  if (block[0] != kSingleArray || !g_rt->mcb || n < 0 || n >= g_rt->mcb->arrays)
    throw rt::FatalError("bad array block");
  if (g_rt->arrays.size() < static_cast<size_t>(g_rt->mcb->arrays))
    g_rt->arrays.resize(static_cast<size_t>(g_rt->mcb->arrays));
  return g_rt->arrays[static_cast<size_t>(n)];
}
}  // namespace

void $PsDIM(const int32_t* block) {
  std::vector<float>& a = array_of(block);
  const int32_t upper = block[4];
  if (!a.empty()) throw rt::FatalError("array dimensioned twice");
  if (upper < 0 || upper > 32767) throw rt::FatalError("bad array bound");
  a.assign(static_cast<size_t>(upper) + 1, 0.0f);
}

float* $PbAryVarAdr(const int32_t* block) {
  std::vector<float>& a = array_of(block);
  const int32_t index = block[4];
  if (index < 0 || static_cast<size_t>(index) >= a.size())
    throw rt::FatalError("array index out of range");
  return &a[static_cast<size_t>(index)];
}

int32_t $PbFstLng(Extended v) {
  rt::check_calc();
  const Extended r = std::nearbyint(v);
  if (!(r >= -2147483648.0L && r <= 2147483647.0L)) throw rt::FatalError("calculation fault");
  return static_cast<int32_t>(r);
}

void rt::single_out_of_range() {
  // Beyond the single range the conversion itself would be undefined.
  throw FatalError("calculation fault");
}

Extended $PnFXy(Extended base, int32_t exponent) {
  // A whole exponent is repeated multiplication, exact for the squares the
  // program takes and right for a negative or zero base.
  Extended result = 1, b = base;
  for (uint32_t e = exponent < 0 ? 0u - static_cast<uint32_t>(exponent)
                                 : static_cast<uint32_t>(exponent);
       e != 0; e >>= 1) {
    if (e & 1) result *= b;
    b *= b;
  }
  return exponent < 0 ? 1 / result : result;
}

Extended $PnFInt(Extended v) {
  return std::floor(v);
}

void $PfSTR248(Extended v) {
  rt::check_calc();
  if (!std::isfinite(v)) rt::calculation_fault();  // where no flag said so before
  char text[64];
  if (std::floor(v) == v && std::fabs(v) < 1e18L)
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v));
  else
    std::snprintf(text, sizeof text, "%.7Lg", static_cast<long double>(v));
  rt::push_string(text, std::strlen(text));
}

[[noreturn]] void rt::calculation_fault() {
  std::feclearexcept(FE_ALL_EXCEPT);
  throw FatalError("calculation fault");
}
