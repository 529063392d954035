// Saved pictures never replace a file: each takes the next free number. What a
// save came to, as the window and stderr say it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rt {

// What one try to create a file of a given name came to.
enum class Created { kWritten, kTaken, kFailed };

// Tries "<prefix>-001.png", "<prefix>-002.png"... through `create` (which must
// never replace a file) until one is written: returns its name, or "" when a try
// failed or every name up to 9999 is taken (`all_taken` then says which).
std::string write_numbered(const std::string& prefix,
                           const std::function<Created(const std::string& name)>& create,
                           bool& all_taken);

// Why a folder took no picture, as the platforms' errors come to it.
enum class SaveFailure { kNotAllowed, kFull, kAllTaken, kFailed };

// The reason as a sentence in the user's language, naming the folder (UTF-8).
std::string save_failure_text(SaveFailure why, const std::string& folder_utf8);

// A saved picture, as the platform wrote it. All UTF-8.
struct SavedPicture {
  std::string path;                 // as stdout names it; "" when nothing was written
  std::string name;                 // the file's name alone
  std::string folder;               // the folder, when it is not the one the program started in
  std::vector<std::string> errors;  // why nothing was written: a sentence a folder tried
};

// What one folder's try came to: the file's path, or "" and why not.
struct Tried {
  std::string path;
  SaveFailure why = SaveFailure::kFailed;
};

// Where a platform can save, and how.
struct SaveFolders {
  std::string start_shown;  // the folder the program started in, as a person reads it
  bool use_start = true;    // false: it is the install folder, which takes no pictures
  std::function<Tried()> save_in_start;
  std::function<std::string()> pictures;  // the user's pictures folder, or ""
  std::function<bool(const std::string&)> is_start;
  std::function<Tried(const std::string&)> save_in;
};

// The picture saved in the folder the program started in, else in the user's
// pictures folder (asked for only then, and not when it is the same folder): what
// was written where, or why each folder tried took nothing.
SavedPicture save_here_else_in_pictures(const SaveFolders& f);

}  // namespace rt
