/*
 * Picks the font folder, treating an empty environment variable as unset.
 */
#include "app/font_folder.h"

#include <cstdlib>

namespace rt {

std::string font_folder() {
  const char* fonts = std::getenv("SIMILAR_FIGURES_FONT_DIR");
  return fonts && *fonts ? fonts : SF_FONT_DIR;
}

}  // namespace rt
