// Prints an installer's summary strings as the Windows Installer reads them (in the
// codepage that the summary declares), for the installer's test under Wine: one
// "id=text" line each for the title, subject, author, comments and template, UTF-8.
// Usage: sf_read_msi_summary PACKAGE.msi
#include <windows.h>
// The Installer's headers need the types of windows.h before them.
#include <msi.h>
#include <msiquery.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sf_read_msi_summary PACKAGE.msi\n");
    return 2;
  }
  MSIHANDLE summary = 0;
  if (MsiGetSummaryInformationW(0, argv[1], 0, &summary) != ERROR_SUCCESS) {
    std::fprintf(stderr, "sf_read_msi_summary: cannot read the summary information\n");
    return 1;
  }
  std::string out;
  for (UINT id : {2u, 3u, 4u, 6u, 7u}) {
    UINT type = 0;
    INT number = 0;
    FILETIME time{};
    wchar_t text[512];
    DWORD n = sizeof text / sizeof text[0];
    if (MsiSummaryInfoGetPropertyW(summary, id, &type, &number, &time, text, &n) != ERROR_SUCCESS)
      text[0] = L'\0', n = 0;
    char utf8[2048];
    const int m = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), utf8, sizeof utf8,
                                      nullptr, nullptr);
    out += std::to_string(id) + "=" + std::string(utf8, static_cast<size_t>(m > 0 ? m : 0)) + "\n";
  }
  MsiCloseHandle(summary);
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), out.data(), static_cast<DWORD>(out.size()), &written,
            nullptr);
  return 0;
}
