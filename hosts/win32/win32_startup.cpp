/*
 * Prepares the process for its window and for a crash: it registers the window class, hooks the
 * thread's keyboard and installs a filter that reports unhandled faults. The constructor stops at
 * the first failure and leaves the sentence in failure_. The filter goes in last, once the globals
 * it reads are filled. The destructor takes the filter, hook and class away again.
 */
#include "hosts/win32/win32_startup.h"

#include <windows.h>

#include <cstdio>

#include "hosts/win32/wide.h"
#include "hosts/win32/win32_host.h"
#include "locale/catalogue.h"
#include "runtime/messages.h"

namespace rt {

namespace {

HHOOK g_hook = nullptr;
LPTOP_LEVEL_EXCEPTION_FILTER g_previous_filter = nullptr;

// The fatal message's pieces, made before anything can fail: the filter formats
// into buffers of its own and allocates nothing.
wchar_t g_caption[64];
wchar_t g_before_source[64], g_before_line[16], g_after_line[16];

// Cuts text that is too long and still ends it with a null: a 64-element buffer keeps at most 63
// characters.
void copy_wide(const std::string& utf8, wchar_t* out, size_t size) {
  const std::wstring w = widen(utf8);
  lstrcpynW(out, w.c_str(), static_cast<int>(size));
}

LONG WINAPI on_unhandled_fault(EXCEPTION_POINTERS*) {
  const ProgramPosition pos = program_position();
  // The question mark stands when the program position has no source name.
  wchar_t source[128] = L"?";
  if (pos.source_name)
    MultiByteToWideChar(932, 0, pos.source_name, -1, source, static_cast<int>(std::size(source)));
  // A name that does not fit is left without a terminator by the conversion, so the end is set by
  // hand.
  source[std::size(source) - 1] = L'\0';
  wchar_t text[512];
  std::swprintf(text, std::size(text), L"%ls%ls%ls%u%ls", g_before_source, source, g_before_line,
                static_cast<unsigned>(pos.line), g_after_line);
  char utf8[1024];
  // The text goes to stderr before the box, which blocks until somebody closes it.
  if (WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr) > 0) {
    std::fputs(utf8, stderr);
    std::fflush(stderr);
  }
  MessageBoxW(nullptr, text, g_caption, MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
  // Ends the process at once, without running destructors or exit handlers on state the fault may
  // have damaged.
  TerminateProcess(GetCurrentProcess(), 1);
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

Win32Startup::Win32Startup(const std::string& title_utf8) {
  // Critical errors and missing files are returned to the calling code instead of stopping in a
  // system box.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);

  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = main_window_proc;
  wc.hInstance = instance;
  wc.hIcon = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = kWindowClass;
  if (!RegisterClassExW(&wc)) {
    failure_ = say(Msg::kNoWindowClass);
    return;
  }

  // The hook covers this thread alone, so the window's messages must be fetched on the thread that
  // constructs this object.
  g_hook = SetWindowsHookExW(WH_KEYBOARD, keyboard_hook_proc, nullptr, GetCurrentThreadId());
  if (!g_hook) {
    failure_ = say(Msg::kNoKeyboard);
    return;
  }

  copy_wide(title_utf8, g_caption, std::size(g_caption));
  const FatalMessageParts parts = fatal_message_parts();
  copy_wide(parts.before_source, g_before_source, std::size(g_before_source));
  copy_wide(parts.before_line, g_before_line, std::size(g_before_line));
  copy_wide(parts.after_line, g_after_line, std::size(g_after_line));
  // Room on the stack for the filter after a stack overflow.
  ULONG guarantee = 64 * 1024;
  // The guarantee applies to the calling thread only.
  SetThreadStackGuarantee(&guarantee);
  g_previous_filter = SetUnhandledExceptionFilter(on_unhandled_fault);
}

Win32Startup::~Win32Startup() {
  SetUnhandledExceptionFilter(g_previous_filter);
  if (g_hook) UnhookWindowsHookEx(g_hook);
  g_hook = nullptr;
  UnregisterClassW(kWindowClass, GetModuleHandleW(nullptr));
}

void show_startup_failure(const std::string& title_utf8, const std::string& sentence) {
  MessageBoxW(nullptr, widen(sentence).c_str(), widen(title_utf8).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace rt
