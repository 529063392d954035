// What the Explorer and Windows read from the program's file: its version, its
// icon in every size, and the manifest that makes it DPI aware.
#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

std::wstring program_file() {
  // The build's path with forward slashes: a path on Wine's drive of the root.
  std::wstring p;
  for (const char* c = SF_PROGRAM_FILE; *c; ++c)
    p += static_cast<wchar_t>(*c);
  return p;
}

std::wstring version_string(const std::vector<BYTE>& info, const wchar_t* name) {
  void* value = nullptr;
  UINT size = 0;
  const std::wstring key = std::wstring(L"\\StringFileInfo\\041104B0\\") + name;
  if (!VerQueryValueW(info.data(), key.c_str(), &value, &size) || size == 0) return L"";
  return std::wstring(static_cast<const wchar_t*>(value));
}

TEST(Resources, VersionNamesTheProgramInJapanese) {
  const std::wstring file = program_file();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(file.c_str(), 0, size, info.data()));
  EXPECT_EQ(version_string(info, L"FileDescription"), L"\u76f8\u4f3c\u306a\u56f3\u5f62");
  EXPECT_EQ(version_string(info, L"ProductVersion"), L"" SF_PROGRAM_VERSION);
  EXPECT_EQ(version_string(info, L"OriginalFilename"), L"similar-figures.exe");
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT n = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &n));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST(Resources, IconInEverySizeTheExplorerAsksFor) {
  HMODULE m = LoadLibraryExW(program_file().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(m, nullptr);
  HRSRC group = FindResourceW(m, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
  ASSERT_NE(group, nullptr);
  const BYTE* dir = static_cast<const BYTE*>(LockResource(LoadResource(m, group)));
  // The group's header, then one 14-byte entry a size: width, height, ..., id.
  const int count = dir[4] | dir[5] << 8;
  std::vector<int> sides;
  for (int i = 0; i < count; ++i)
    sides.push_back(dir[6 + 14 * i] ? dir[6 + 14 * i] : 256);
  EXPECT_EQ(sides, (std::vector<int>{16, 24, 32, 48, 256}));
  for (int side : {16, 32, 48, 256}) {
    HICON icon = static_cast<HICON>(LoadImageW(m, MAKEINTRESOURCEW(1), IMAGE_ICON, side, side, 0));
    EXPECT_NE(icon, nullptr) << side;
    if (icon) DestroyIcon(icon);
  }
  FreeLibrary(m);
}

TEST(Resources, ManifestAsksForPerMonitorDpiAwareness) {
  HMODULE m = LoadLibraryExW(program_file().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(m, nullptr);
  HRSRC r = FindResourceW(m, MAKEINTRESOURCEW(1), RT_MANIFEST);
  ASSERT_NE(r, nullptr);
  const std::string text(static_cast<const char*>(LockResource(LoadResource(m, r))),
                         SizeofResource(m, r));
  EXPECT_NE(text.find(">PerMonitorV2"), std::string::npos);
  EXPECT_NE(text.find(">true/pm<"), std::string::npos);
  FreeLibrary(m);
}

// The DLLs that the program imports, read from its file's import table.
std::vector<std::string> imported_dlls(const std::vector<char>& file) {
  const auto at = [&file](size_t offset) { return file.data() + offset; };
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(at(0));
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(at(dos->e_lfanew));
  const auto* sections = IMAGE_FIRST_SECTION(nt);
  const auto offset_of = [&](DWORD rva) -> size_t {
    for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
      const IMAGE_SECTION_HEADER& s = sections[i];
      if (rva >= s.VirtualAddress && rva < s.VirtualAddress + s.SizeOfRawData)
        return rva - s.VirtualAddress + s.PointerToRawData;
    }
    return 0;
  };
  std::vector<std::string> names;
  const DWORD table = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(at(offset_of(table))); d->Name;
       ++d) {
    std::string n = at(offset_of(d->Name));
    for (char& c : n)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    names.push_back(n);
  }
  return names;
}

TEST(Resources, AWindowsGuiProgramThatNeedsNoDllOfItsOwn) {
  std::ifstream in(SF_PROGRAM_FILE, std::ios::binary);
  const std::vector<char> file((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
  ASSERT_GT(file.size(), 4096u);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(
      file.data() + reinterpret_cast<const IMAGE_DOS_HEADER*>(file.data())->e_lfanew);
  EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
  EXPECT_EQ(nt->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
  // Only what every Windows 10 and 11 has: no C++ runtime, no winpthread beside it.
  const std::set<std::string> system = {"advapi32.dll", "gdi32.dll",   "imm32.dll",
                                        "kernel32.dll", "msvcrt.dll",  "ole32.dll",
                                        "oleaut32.dll", "shell32.dll", "user32.dll",
                                        "version.dll",  "psapi.dll",   "windowscodecs.dll"};
  const std::vector<std::string> dlls = imported_dlls(file);
  EXPECT_FALSE(dlls.empty());
  for (const std::string& d : dlls)
    EXPECT_TRUE(system.count(d)) << d;
}

}  // namespace
