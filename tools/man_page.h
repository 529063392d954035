// The manual page in Japanese or English, in roff, written from the catalogue
// (locale/catalogue.cpp), so that it says what --help and the window's help say.
#pragma once

#include <string>

#include "locale/catalogue.h"

namespace rt {

std::string man_page(Language language, const std::string& version);

}  // namespace rt
