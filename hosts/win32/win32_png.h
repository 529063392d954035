// The screen as a PNG file through the Windows Imaging Component: 8-bit palette
// colour, the 16 colours, one byte a pixel, as on the other platforms.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

// The PNG file's bytes, or none when WIC cannot encode. COM must be initialised.
std::vector<uint8_t> encode_png(const uint8_t* pixels);

// Writes the bytes as "<folder>\<prefix>-NNN.png" under the first free number,
// never replacing a file. Returns the path, or "" with `error` set (a Win32 error
// code) when nothing could be written there.
std::wstring write_numbered_file(const std::wstring& folder, const std::wstring& prefix,
                                 const std::vector<uint8_t>& bytes, DWORD& error);

// The user's Pictures folder, or "" when the system has none.
std::wstring pictures_folder();

}  // namespace rt
