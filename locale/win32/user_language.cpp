// The user's language on Windows: the language of the user interface, which a
// Japanese edition of Windows, or a Japanese language pack chosen, gives.
#include <windows.h>

#include "locale/catalogue.h"

namespace rt {

Language user_language() {
  return language_from_langid(GetUserDefaultUILanguage());
}

}  // namespace rt
