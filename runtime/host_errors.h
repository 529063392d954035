// The exceptions a host may throw into the runtime.
#pragma once

#include <stdexcept>

namespace rt {

// A start-up failure that a user can fix: what is missing and how to get it. The
// start-up prints it as one line and ends with code 1.
struct StartupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The display failed while the program ran (the X server went away, say): one
// line on stderr, code 1. Not the program's fault, so not its fatal message.
struct HostLost : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace rt
