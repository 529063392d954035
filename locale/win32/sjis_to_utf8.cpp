// Shift-JIS to UTF-8 and back on Windows, which has no iconv.
#include <windows.h>

#include <string>
#include <string_view>

#include "locale/text_encoding.h"

namespace rt {

// Windows has no iconv; its own code page 932 is the same table. One character at
// a time, so that a byte it cannot read becomes U+FFFD alone, as with iconv.
std::string sjis_to_utf8(std::string_view sjis) {
  std::string out;
  size_t i = 0;
  while (i < sjis.size()) {
    const auto lead = static_cast<unsigned char>(sjis[i]);
    const size_t n = IsDBCSLeadByteEx(932, lead) && i + 1 < sjis.size() ? 2 : 1;
    wchar_t w[2];
    const int wn =
        MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, sjis.data() + i, static_cast<int>(n), w, 2);
    char u[8];
    const int un =
        wn > 0 ? WideCharToMultiByte(CP_UTF8, 0, w, wn, u, sizeof u, nullptr, nullptr) : 0;
    if (un > 0 && !(n == 1 && IsDBCSLeadByteEx(932, lead))) {
      out.append(u, static_cast<size_t>(un));
      i += n;
    } else {
      out += "\xEF\xBF\xBD";  // skip one byte that CP932 cannot read
      ++i;
    }
  }
  return out;
}

std::string utf8_to_sjis(std::string_view utf8) {
  std::wstring wide(utf8.size() + 1, L'\0');
  const int wn = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                     wide.data(), static_cast<int>(wide.size()));
  std::string out;
  // One UTF-16 unit at a time (a surrogate pair as one), so that what 932 lacks
  // becomes the geta mark alone, not a best-fit look-alike.
  for (int i = 0; i < wn;) {
    const int n = IS_HIGH_SURROGATE(wide[static_cast<size_t>(i)]) && i + 1 < wn ? 2 : 1;
    char b[8];
    BOOL defaulted = FALSE;
    const int bn = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data() + i, n, b, sizeof b,
                                       nullptr, &defaulted);
    if (bn > 0 && !defaulted && !beyond_jis_leads(std::string_view(b, static_cast<size_t>(bn))))
      out.append(b, static_cast<size_t>(bn));
    else
      out += "\x81\xAC";  // the geta mark
    i += n;
  }
  return out;
}

}  // namespace rt
