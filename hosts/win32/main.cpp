// The Windows program: the start-up that the program had on its own platform, then
// the one run with the Win32 window.
// clang-format off
#include <windows.h>
#include <shellapi.h>  // after windows.h, whose types it uses
// clang-format on

#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"
#include "demo/texts.h"
#include "hosts/win32/start_hook.h"
#include "hosts/win32/wide.h"
#include "hosts/win32/win32_host.h"
#include "hosts/win32/win32_startup.h"
#include "locale/text_encoding.h"

namespace {

// A program started from the Explorer has no console: what it has to say goes in
// a box. Started with its output redirected (a script, a test), it writes there.
bool has_output(DWORD which) {
  const HANDLE h = GetStdHandle(which);
  return h && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

void tell(const std::string& title, const std::string& text, bool error) {
  if (has_output(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE)) {
    std::fputs(rt::console_text(text).c_str(), error ? stderr : stdout);
    std::fflush(error ? stderr : stdout);
    return;
  }
  // A box carries the program's title: the text without the program's name before it.
  const std::string prefix = "similar-figures: ";
  const std::string said = text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
  MessageBoxW(nullptr, rt::widen(said).c_str(), rt::widen(title).c_str(),
              MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

// The command line as typed, in UTF-8: main's argv is in the system's code page,
// which has no place for a character outside it (and turns a Japanese one into
// another on a PC set to a Western code page).
std::vector<std::string> command_line() {
  std::vector<std::string> args;
  int n = 0;
  if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &n)) {
    for (int i = 0; i < n; ++i)
      args.push_back(rt::narrow(wide[i]));
    LocalFree(wide);
  }
  if (args.empty()) args.push_back("similar-figures");
  return args;
}

}  // namespace

int main() {
  const std::string title = rt::sjis_to_utf8(demo::kTitle.bytes);
  rt::WindowOptions options;
  const auto told = [&title](const std::string& text, bool error) { tell(title, text, error); };
  const std::vector<std::string> args = command_line();
  std::vector<const char*> argv;
  for (const std::string& a : args)
    argv.push_back(a.c_str());
  argv.push_back(nullptr);
  if (const auto answered =
          rt::answer_command_line(static_cast<int>(args.size()), argv.data(), told, options))
    return *answered;

  const rt::Win32Startup startup(title);
  if (!startup.failure().empty()) {
    std::fprintf(stderr, "similar-figures: %s\n", rt::console_text(startup.failure()).c_str());
    rt::show_startup_failure(title, startup.failure());
    return 1;
  }
  rt::Win32Host window(options);
  rt::StartOptions start;
  start.font_folder = options.font_folder;
  rt::prepare_start(start);
  return rt::run_demonstration(window, start, options.lesson);
}
