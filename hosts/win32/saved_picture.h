// Where the Windows window saves a picture: the folder it started in, unless that
// is the program's own folder (an install folder takes no pictures, and an
// uninstall would leave them behind), else where that cannot be written (a CD, a
// locked-down school PC), the user's Pictures.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/kit/numbered_file.h"

namespace rt {

// The PNG file's bytes saved as the next free similar-figures-NNN.png.
SavedPicture save_png_file(const std::vector<uint8_t>& png);

}  // namespace rt
