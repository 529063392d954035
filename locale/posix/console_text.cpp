// Text for stdout and stderr on Linux and in the page: UTF-8, as the locale reads it.
#include <string>
#include <string_view>

#include "locale/text_encoding.h"

namespace rt {

std::string console_text(std::string_view utf8) {
  return std::string(utf8);
}

}  // namespace rt
