// Where the program's fonts are read from.
#pragma once

#include <string>

namespace rt {

// SIMILAR_FIGURES_FONT_DIR when set (a packager or a test points elsewhere), else
// the folder fixed at build time.
std::string font_folder();

}  // namespace rt
