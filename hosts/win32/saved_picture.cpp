/*
 * Saves a PNG under a numbered name and turns Win32 errors into the reasons the shared saving code
 * knows. The choice of folder is left to save_here_else_in_pictures, which works through callbacks
 * filled in here. Folders are compared by their identity on disk, and paths cross to that code as
 * UTF-8.
 */
#include "hosts/win32/saved_picture.h"

#include <windows.h>

#include <string>

#include "hosts/win32/wide.h"
#include "hosts/win32/win32_png.h"

namespace rt {

namespace {

// An error of 0 also gives kFailed, so this value alone does not tell success from failure.
SaveFailure failure_of(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
      return SaveFailure::kNotAllowed;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return SaveFailure::kFull;
    case ERROR_FILE_EXISTS:
      return SaveFailure::kAllTaken;
    default:
      return SaveFailure::kFailed;
  }
}

// The same folder, however it is spelt (case, short names, a path or ".").
bool same_folder(const std::wstring& a, const std::wstring& b) {
  BY_HANDLE_FILE_INFORMATION ia{}, ib{};
  const auto info = [](const std::wstring& path, BY_HANDLE_FILE_INFORMATION& i) {
    // Asking for no access rights is enough to read a folder's identity; without
    // FILE_FLAG_BACKUP_SEMANTICS CreateFileW opens no folder.
    const HANDLE h =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const bool ok = GetFileInformationByHandle(h, &i) != 0;
    CloseHandle(h);
    return ok;
  };
  // A folder that cannot be opened counts as different, so an unknown program folder leaves the
  // working folder in use.
  return info(a, ia) && info(b, ib) && ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
         ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

std::wstring program_folder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    // A path cut short returns the full buffer size: 260 of 260 means try again with 520.
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return L"";
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  std::wstring folder = path.substr(0, path.find_last_of(L"\\/"));
  // A drive's root keeps its backslash: "E:" alone is that drive's current folder.
  if (folder.size() == 2 && folder[1] == L':') folder += L'\\';
  return folder;
}

std::wstring working_folder() {
  // Asked with no buffer, the size includes the closing null: C:\Work gives 8, and the string is
  // cut to 7.
  const DWORD n = GetCurrentDirectoryW(0, nullptr);
  std::wstring path(n, L'\0');
  if (n == 0 || GetCurrentDirectoryW(n, path.data()) == 0) return L".";
  path.resize(n - 1);
  return path;
}

}  // namespace

SavedPicture save_png_file(const std::vector<uint8_t>& png) {
  const auto save_in = [&](const std::wstring& folder) {
    DWORD error = 0;
    const std::wstring path = write_numbered_file(folder, L"similar-figures", png, error);
    return Tried{narrow(path), failure_of(error)};
  };
  const std::wstring here = working_folder();
  // The callbacks hold references to png and here, so they must not outlive this call.
  SaveFolders f;
  f.start_shown = narrow(here);
  f.use_start = !same_folder(here, program_folder());
  f.save_in_start = [&] {
    Tried t = save_in(L".");
    // In the working folder stdout names the file alone, as it was asked for.
    if (t.path.rfind(".\\", 0) == 0) t.path.erase(0, 2);
    return t;
  };
  f.pictures = [] { return narrow(pictures_folder()); };
  f.is_start = [&](const std::string& folder) { return same_folder(widen(folder), here); };
  f.save_in = [&](const std::string& folder) { return save_in(widen(folder)); };
  return save_here_else_in_pictures(f);
}

}  // namespace rt
