// Where the Linux window saves a picture: the folder it started in, or where that
// cannot be written (a read-only home, a folder of the system's), the user's
// pictures folder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "hosts/kit/numbered_file.h"

namespace rt {

// The user's pictures folder as `xdg-user-dir PICTURES` names it (run directly,
// no shell): an absolute path of an existing folder, or "" when there is none.
std::string pictures_folder();

// Saves the screen's pixels as the next free similar-figures-NNN.png in `start`
// ("." the working folder), else in the folder that `pictures` gives (asked only
// then; none when "", or when it is `start` again).
SavedPicture save_picture_in(const std::string& start, const std::function<std::string()>& pictures,
                             const uint8_t* pixels);

}  // namespace rt
