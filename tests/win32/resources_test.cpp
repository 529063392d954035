// What the Explorer and Windows read from the program's file: its version, its
// icon in every size, and the manifest that makes it DPI aware and brings Common
// Controls 6.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h: DLLVERSIONINFO.
#include <shlwapi.h>

#include <cctype>
#include <cstdio>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <map>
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

// The file's version resource, read as the Explorer reads it.
std::vector<BYTE> version_info() {
  const std::wstring file = program_file();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
  std::vector<BYTE> info(size);
  if (size == 0 || !GetFileVersionInfoW(file.c_str(), 0, size, info.data())) info.clear();
  return info;
}

// One value of one language's strings; "" when it is missing.
std::wstring version_string(const std::vector<BYTE>& info, const wchar_t* block,
                            const wchar_t* name) {
  void* value = nullptr;
  UINT size = 0;
  const std::wstring key = std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name;
  if (!VerQueryValueW(info.data(), key.c_str(), &value, &size) || size == 0) return L"";
  return std::wstring(static_cast<const wchar_t*>(value));
}

constexpr wchar_t kJapanese[] = L"041104B0";
constexpr wchar_t kEnglish[] = L"040904B0";
// 相似な図形; similar-figures 開発者.
#define SF_NAME_JA L"\u76f8\u4f3c\u306a\u56f3\u5f62"
#define SF_AUTHORS_JA L"similar-figures \u958b\u767a\u8005"

struct VersionCase {
  const wchar_t* block;
  const wchar_t* name;
  const wchar_t* expected;
};

TEST(Resources, VersionNamesTheProgramInJapaneseAndEnglish) {
  const std::vector<BYTE> info = version_info();
  ASSERT_FALSE(info.empty());
  const VersionCase cases[] = {
      {kJapanese, L"CompanyName", SF_AUTHORS_JA},
      {kJapanese, L"LegalCopyright", L"Copyright (c) 2026 " SF_AUTHORS_JA},
      {kJapanese, L"FileDescription", SF_NAME_JA},
      {kJapanese, L"ProductName", SF_NAME_JA},
      {kJapanese, L"FileVersion", L"" SF_PROGRAM_VERSION},
      {kJapanese, L"ProductVersion", L"" SF_PROGRAM_VERSION},
      {kJapanese, L"InternalName", L"similar-figures"},
      {kJapanese, L"OriginalFilename", L"similar-figures.exe"},
      {kEnglish, L"CompanyName", L"the similar-figures authors"},
      {kEnglish, L"LegalCopyright", L"Copyright (c) 2026 the similar-figures authors"},
      {kEnglish, L"FileDescription", L"Similar Figures"},
      {kEnglish, L"ProductName", L"Similar Figures"},
      {kEnglish, L"FileVersion", L"" SF_PROGRAM_VERSION},
      {kEnglish, L"ProductVersion", L"" SF_PROGRAM_VERSION},
      {kEnglish, L"InternalName", L"similar-figures"},
      {kEnglish, L"OriginalFilename", L"similar-figures.exe"},
  };
  for (const VersionCase& c : cases)
    EXPECT_EQ(version_string(info, c.block, c.name), c.expected) << c.block << L" " << c.name;
}

TEST(Resources, VersionListsBothLanguagesAndTheFixedNumbers) {
  const std::vector<BYTE> info = version_info();
  ASSERT_FALSE(info.empty());
  // Pairs of language and code page, in the order the Explorer tries them.
  WORD* pairs = nullptr;
  UINT bytes = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&pairs), &bytes));
  EXPECT_EQ(std::vector<WORD>(pairs, pairs + bytes / sizeof(WORD)),
            (std::vector<WORD>{0x0411, 1200, 0x0409, 1200}));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT n = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &n));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  // 1.2.3 is 0x00010002, 0x00030000: the same numbers as the strings.
  std::wstring numbers = std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
                         std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." +
                         std::to_wstring(HIWORD(fixed->dwFileVersionLS));
  EXPECT_EQ(numbers, L"" SF_PROGRAM_VERSION);
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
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
  EXPECT_NE(text.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                      "WindowsSettings\">true</longPathAware>"),
            std::string::npos);
  // The program's own version, as its version resource has it.
  EXPECT_NE(text.find("name=\"SimilarFigures\" version=\"" SF_PROGRAM_VERSION ".0\""),
            std::string::npos);
  FreeLibrary(m);
}

// The file carries the licence and the notice of the fonts whose glyphs it holds.
TEST(Resources, LicenceAndFontsNoticeTravelWithTheProgram) {
  HMODULE m = LoadLibraryExW(program_file().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(m, nullptr);
  const struct {
    const wchar_t* name;
    const char* text;
  } cases[] = {{L"LICENSE", "Permission is hereby granted, free of charge"},
               {L"FONTS_NOTICE", "Public Domain"}};
  for (const auto& c : cases) {
    HRSRC r = FindResourceW(m, c.name, RT_RCDATA);
    ASSERT_NE(r, nullptr) << c.text;
    const std::string text(static_cast<const char*>(LockResource(LoadResource(m, r))),
                           SizeofResource(m, r));
    EXPECT_NE(text.find(c.text), std::string::npos) << c.text;
  }
  FreeLibrary(m);
}

// Wine's ntdll has an export of its own that Windows's has not.
bool under_wine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::wstring lower(std::wstring s) {
  for (wchar_t& c : s)
    c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

TEST(Resources, ManifestBringsCommonControls6) {
  // The program's manifest made into an activation context, as Windows does at its
  // start: comctl32 then comes from the Common Controls 6 assembly.
  const std::wstring file = program_file();
  ACTCTXW ctx = {};
  ctx.cbSize = sizeof ctx;
  ctx.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  ctx.lpSource = file.c_str();
  ctx.lpResourceName = MAKEINTRESOURCEW(1);
  const HANDLE h = CreateActCtxW(&ctx);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << GetLastError();
  ULONG_PTR cookie = 0;
  ASSERT_TRUE(ActivateActCtx(h, &cookie));
  const HMODULE comctl = LoadLibraryW(L"comctl32.dll");
  DeactivateActCtx(0, cookie);
  ReleaseActCtx(h);
  ASSERT_NE(comctl, nullptr);
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(comctl, path, MAX_PATH);
  EXPECT_NE(
      lower(path).find(L"\\winsxs\\amd64_microsoft.windows.common-controls_6595b64144ccf1df_6.0."),
      std::wstring::npos)
      << path;
  // Through void (*)(), the type that GCC lets stand for any function.
  const auto get_version = reinterpret_cast<DLLGETVERSIONPROC>(
      reinterpret_cast<void (*)()>(GetProcAddress(comctl, "DllGetVersion")));
  ASSERT_NE(get_version, nullptr);
  DLLVERSIONINFO v = {};
  v.cbSize = sizeof v;
  ASSERT_EQ(get_version(&v), S_OK);
  if (under_wine() && v.dwMajorVersion == 5 && v.dwMinorVersion == 81) {
    // Wine has one comctl32, which reports 5.81 whichever assembly it comes from.
    std::printf("Wine: comctl32 reports 5.81 in any assembly; its path shows which\n");
  } else {
    EXPECT_EQ(v.dwMajorVersion, 6u) << v.dwMinorVersion;
  }
  FreeLibrary(comctl);
}

// What the program imports, read from its file's import table: each DLL's name in
// lower case with the names of the functions it gives.
std::map<std::string, std::set<std::string>> imports(const std::vector<char>& file) {
  const auto at = [&file](size_t offset) { return file.data() + offset; };
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(at(0));
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(at(dos->e_lfanew));
  const auto* sections = IMAGE_FIRST_SECTION(nt);
  const auto offset_of = [&](ULONGLONG rva) -> size_t {
    for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
      const IMAGE_SECTION_HEADER& s = sections[i];
      if (rva >= s.VirtualAddress && rva < s.VirtualAddress + s.SizeOfRawData)
        return rva - s.VirtualAddress + s.PointerToRawData;
    }
    return 0;
  };
  std::map<std::string, std::set<std::string>> dlls;
  const DWORD table = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(at(offset_of(table))); d->Name;
       ++d) {
    std::string n = at(offset_of(d->Name));
    for (char& c : n)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::set<std::string>& functions = dlls[n];
    const DWORD thunks = d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk;
    for (auto* t = reinterpret_cast<const IMAGE_THUNK_DATA64*>(at(offset_of(thunks)));
         t->u1.AddressOfData; ++t) {
      if (IMAGE_SNAP_BY_ORDINAL64(t->u1.Ordinal)) continue;
      functions.insert(
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(at(offset_of(t->u1.AddressOfData)))->Name);
    }
  }
  return dlls;
}

std::vector<char> program_bytes() {
  std::ifstream in(SF_PROGRAM_FILE, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Resources, AWindowsGuiProgramThatNeedsNoDllOfItsOwn) {
  const std::vector<char> file = program_bytes();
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
  const auto dlls = imports(file);
  EXPECT_FALSE(dlls.empty());
  for (const auto& [d, functions] : dlls)
    EXPECT_TRUE(system.count(d)) << d;
}

TEST(Resources, ImportsNothingThatEarlierWindowsLacks) {
  // An import that the system does not have stops the program before it starts
  // ("entry point not found"): these came with Windows 10 version 1607 and are
  // looked up when the program runs.
  const auto dlls = imports(program_bytes());
  ASSERT_TRUE(dlls.count("user32.dll"));
  EXPECT_TRUE(dlls.at("user32.dll").count("CreateWindowExW")) << "the import table was not read";
  const struct {
    const char* dll;
    const char* function;
  } kAbsent[] = {
      {"user32.dll", "GetDpiForWindow"},
      {"user32.dll", "AdjustWindowRectExForDpi"},
  };
  for (const auto& a : kAbsent) {
    const auto d = dlls.find(a.dll);
    EXPECT_TRUE(d == dlls.end() || !d->second.count(a.function)) << a.dll << " " << a.function;
  }
}

TEST(Resources, OneThreadThatNeitherStopsThreadsNorOpensProcesses) {
  // What virus scanners take for a debugger's or an injector's: winpthread brought
  // some, a program of one thread needs none.
  const auto dlls = imports(program_bytes());
  ASSERT_TRUE(dlls.count("kernel32.dll"));
  const std::set<std::string>& kernel32 = dlls.at("kernel32.dll");
  EXPECT_TRUE(kernel32.count("GetLastError")) << "the import table was not read";
  for (const char* f :
       {"SuspendThread", "ResumeThread", "GetThreadContext", "SetThreadContext", "OpenProcess",
        "DuplicateHandle", "SetProcessAffinityMask", "SetThreadPriority", "CreateRemoteThread",
        "WriteProcessMemory", "VirtualAllocEx", "CreateThread"})
    EXPECT_FALSE(kernel32.count(f)) << f;
  const auto crt = dlls.find("msvcrt.dll");
  EXPECT_TRUE(crt == dlls.end() || !crt->second.count("_beginthreadex"));
}

}  // namespace
