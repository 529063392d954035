// The Windows program: the start-up that the program had on its own platform, then
// the one run with the Win32 window.
#include <windows.h>

#include <cstdio>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
  const std::string title = rt::sjis_to_utf8(demo::kTitle.bytes);
  rt::WindowOptions options;
  const auto told = [&title](const std::string& text, bool error) { tell(title, text, error); };
  if (const auto answered = rt::answer_command_line(argc, argv, told, options)) return *answered;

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
