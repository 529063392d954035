// Text for stdout and stderr on Windows: in the code page of the console that the
// program was started from, where there is one. A Japanese cmd reads what is
// redirected to a file or a pipe as 932 (type, more, findstr), PowerShell as its
// console's; UTF-8 where there is no console (a script started it) or the console
// is set to it.
#include <windows.h>

#include <string>
#include <string_view>

#include "locale/text_encoding.h"

namespace rt {

namespace {

UINT output_codepage() {
  static const UINT codepage = [] {
    UINT cp = 0;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
      cp = GetConsoleOutputCP();
      FreeConsole();
    } else if (GetLastError() == ERROR_ACCESS_DENIED) {
      // The program has a console already (started by a program that gave it one):
      // that console's code page, and it stays.
      cp = GetConsoleOutputCP();
    }
    return cp != 0 ? cp : static_cast<UINT>(CP_UTF8);
  }();
  return codepage;
}

}  // namespace

std::string console_text(std::string_view utf8) {
  const UINT codepage = output_codepage();
  if (codepage == CP_UTF8 || utf8.empty()) return std::string(utf8);
  const int wn =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(wn), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), wn);
  const int n = WideCharToMultiByte(codepage, 0, wide.data(), wn, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  WideCharToMultiByte(codepage, 0, wide.data(), wn, out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace rt
