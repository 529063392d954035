// Saved pictures never replace a file: each takes the next free number.
#pragma once

#include <functional>
#include <string>

namespace rt {

// What one try to create a file of a given name came to.
enum class Created { kWritten, kTaken, kFailed };

// Tries "<prefix>-001.png", "<prefix>-002.png"... through `create` (which must
// never replace a file) until one is written: returns its name, or "" when a try
// failed or every name up to 9999 is taken (`all_taken` then says which).
std::string write_numbered(const std::string& prefix,
                           const std::function<Created(const std::string& name)>& create,
                           bool& all_taken);

}  // namespace rt
