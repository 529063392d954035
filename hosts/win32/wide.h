// UTF-8 and the UTF-16 of the Win32 API's wide functions.
#pragma once

#include <string>

namespace rt {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& utf16);

}  // namespace rt
