// Fuzzes the reader of the desktop's settings: any bytes as another X client could
// publish them. Each input is read for the one setting the window asks for, and for a
// name taken from its last bytes, so that every type and length is reached.
#include <cstdint>
#include <string_view>

#include "hosts/sdl/xsettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)rt::xsettings_int(data, size, "Net/DoubleClickTime");
  const size_t n = size < 8 ? size : 8;
  (void)rt::xsettings_int(data, size, {reinterpret_cast<const char*>(data + size - n), n});
  return 0;
}
