#include "hosts/win32/start_hook.h"

namespace rt {

void prepare_start(StartOptions&) {}

}  // namespace rt
