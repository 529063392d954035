#include "hosts/kit/numbered_file.h"

#include <cstdio>

namespace rt {

std::string write_numbered(const std::string& prefix,
                           const std::function<Created(const std::string& name)>& create,
                           bool& all_taken) {
  all_taken = false;
  for (int n = 1; n <= 9999; ++n) {
    char number[16];
    std::snprintf(number, sizeof number, "-%03d.png", n);
    const std::string name = prefix + number;
    switch (create(name)) {
      case Created::kWritten:
        return name;
      case Created::kTaken:
        continue;
      case Created::kFailed:
        return "";
    }
  }
  all_taken = true;
  return "";
}

}  // namespace rt
