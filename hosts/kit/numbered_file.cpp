#include "hosts/kit/numbered_file.h"

#include <cstdio>

#include "hosts/kit/catalogue.h"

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

std::string save_failure_text(SaveFailure why, const std::string& folder_utf8) {
  switch (why) {
    case SaveFailure::kNotAllowed:
      return say(Msg::kSaveNotAllowed, {folder_utf8});
    case SaveFailure::kFull:
      return say(Msg::kSaveFull, {folder_utf8});
    case SaveFailure::kAllTaken:
      return say(Msg::kSaveAllTaken, {folder_utf8});
    case SaveFailure::kFailed:
      break;
  }
  return say(Msg::kSaveFailed, {folder_utf8});
}

}  // namespace rt
