/*
 * Finds a free numbered name for a picture and words a failed save for the user. Creating files
 * and finding folders is left to callbacks, so only the order of tries is decided here. A failure
 * in the start folder is reported only if the pictures folder yields no file either.
 */
#include "hosts/kit/numbered_file.h"

#include <cstdio>

#include "locale/catalogue.h"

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
        // Ends the search with all_taken still false, which tells this empty result from running
        // out of numbers.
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

namespace {

std::string file_name(const std::string& path) {
  // Without a separator find_last_of returns npos, and npos + 1 wraps to 0, so the whole path is
  // kept.
  return path.substr(path.find_last_of("/\\") + 1);
}

}  // namespace

SavedPicture save_here_else_in_pictures(const SaveFolders& f) {
  SavedPicture saved;
  if (f.use_start) {
    const Tried here = f.save_in_start();
    if (!here.path.empty()) return {here.path, file_name(here.path), "", {}};
    saved.errors.push_back(save_failure_text(here.why, f.start_shown));
  }
  const std::string pictures = f.pictures();
  if (pictures.empty() || f.is_start(pictures)) {
    // Empty only when the start folder was skipped; a failed save must still carry a reason.
    if (saved.errors.empty())
      saved.errors.push_back(save_failure_text(SaveFailure::kFailed, f.start_shown));
    return saved;
  }
  const Tried there = f.save_in(pictures);
  if (!there.path.empty()) return {there.path, file_name(there.path), pictures, {}};
  saved.errors.push_back(save_failure_text(there.why, pictures));
  return saved;
}

}  // namespace rt
