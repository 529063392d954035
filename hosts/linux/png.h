// The screen as a PNG file: 8-bit palette colour, the 16 colours, one byte a pixel.
#pragma once

#include <string>

#include "runtime/screen.h"

namespace rt {

// Writes to `path`; false (and errno) when the file cannot be written. With
// `exclusive`, an existing file is never replaced.
bool write_png(const std::string& path, const uint8_t* pixels, bool exclusive);

// The next free name "<prefix>-NNN.png" in `folder`, written without overwriting:
// returns the name, or "" when nothing could be written.
std::string write_numbered_png(const std::string& folder, const std::string& prefix,
                               const uint8_t* pixels);

}  // namespace rt
