// Prints each message box on the desktop as three lines, in UTF-8:
// "caption=...", "topmost=0|1", "text=..." (the text's line breaks as \n), then
// presses its OK. Exit code 1 when there was none.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

int g_boxes = 0;

std::string utf8(const wchar_t* w) {
  char out[2048];
  const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, out, sizeof out, nullptr, nullptr);
  return n > 0 ? std::string(out) : std::string();
}

BOOL CALLBACK each(HWND h, LPARAM) {
  wchar_t kind[64], caption[256], text[1024];
  GetClassNameW(h, kind, 64);
  if (lstrcmpW(kind, L"#32770") != 0 || !IsWindowVisible(h)) return TRUE;
  GetWindowTextW(h, caption, 256);
  GetDlgItemTextW(h, 0xFFFF, text, 1024);  // the box's text is its static 0xFFFF
  std::string t;
  for (char c : utf8(text)) {
    if (c == '\r') continue;
    t += c == '\n' ? std::string("\\n") : std::string(1, c);
  }
  const bool topmost = (GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  std::printf("caption=%s\ntopmost=%d\ntext=%s\n", utf8(caption).c_str(), topmost ? 1 : 0,
              t.c_str());
  PostMessageW(h, WM_COMMAND, IDOK, 0);
  ++g_boxes;
  return TRUE;
}

}  // namespace

int main() {
  EnumWindows(each, 0);
  std::fflush(stdout);
  return g_boxes > 0 ? 0 : 1;
}
