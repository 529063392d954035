// The user's language on Linux (and in the page's program): the locale variables,
// in the order that gettext reads them.
#include <cstdlib>

#include "locale/catalogue.h"

namespace rt {

Language user_language() {
  return language_from_locale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                              std::getenv("LANG"));
}

}  // namespace rt
