#include "hosts/win32/win32_host.h"

#include <imm.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "hosts/win32/saved_picture.h"
#include "hosts/win32/wide.h"
#include "hosts/win32/win32_keys.h"
#include "hosts/win32/win32_png.h"
#include "hosts/win32/win32_startup.h"
#include "locale/catalogue.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace rt {

const wchar_t kWindowClass[] = L"SimilarFigures";

namespace {

constexpr DWORD kWindowedStyle = WS_OVERLAPPEDWINDOW;
constexpr size_t kMaxPending = 64;  // presses kept between two polls
// Posted to ask for the fullscreen size again once the current message is handled.
constexpr UINT kRefitMessage = WM_APP + 1;

// The one window of the process, for the window procedure and the keyboard hook.
Win32Host* g_host = nullptr;

// GetDpiForWindow and AdjustWindowRectExForDpi came with Windows 10 version 1607:
// looked up when the program runs, so that it starts on earlier systems too, with
// the system's one density there.
template <typename F>
F user32_function(const char* name) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)))
                : nullptr;
}

UINT window_dpi(HWND hwnd) {
  static const auto get_dpi = user32_function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  UINT dpi = get_dpi ? get_dpi(hwnd) : 0;
  if (dpi == 0) {
    HDC dc = GetDC(hwnd);
    dpi = static_cast<UINT>(GetDeviceCaps(dc, LOGPIXELSX));
    ReleaseDC(hwnd, dc);
  }
  return dpi ? dpi : USER_DEFAULT_SCREEN_DPI;
}

// The window's size for a client area of w x h at its density, its frame counted.
SIZE framed_size(HWND hwnd, int w, int h) {
  static const auto adjust =
      user32_function<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
  RECT r{0, 0, w, h};
  if (!adjust || !adjust(&r, kWindowedStyle, FALSE, 0, window_dpi(hwnd)))
    AdjustWindowRectEx(&r, kWindowedStyle, FALSE, 0);
  return {r.right - r.left, r.bottom - r.top};
}

// The resize borders that Windows 10 and later keep invisible around a window's
// visible frame: its rectangle less the frame's bounds as DWM has them. None where
// DWM does not say (earlier systems, Wine). DWM's library is looked up when the
// program runs, from the system's own folder only.
RECT invisible_borders(HWND hwnd) {
  using GetAttribute = HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD);
  static const GetAttribute get = [] {
    const HMODULE dwm = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return dwm ? reinterpret_cast<GetAttribute>(
                     reinterpret_cast<void (*)()>(GetProcAddress(dwm, "DwmGetWindowAttribute")))
               : nullptr;
  }();
  constexpr DWORD kExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS
  RECT window{}, frame{}, out{};
  if (!get || !GetWindowRect(hwnd, &window) ||
      FAILED(get(hwnd, kExtendedFrameBounds, &frame, sizeof frame)))
    return out;
  const auto border = [](LONG v) { return std::clamp<LONG>(v, 0, 64); };
  return {border(frame.left - window.left), border(frame.top - window.top),
          border(window.right - frame.right), border(window.bottom - frame.bottom)};
}

uint32_t same_rgb(const void*, uint32_t rgb) {
  return rgb;
}

}  // namespace

LRESULT CALLBACK main_window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (g_host) return g_host->handle(hwnd, msg, wparam, lparam);
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

LRESULT CALLBACK keyboard_hook_proc(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HC_ACTION && g_host && g_host->keystroke(wparam, lparam)) return 1;
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

Win32Host::~Win32Host() {
  if (g_host == this) g_host = nullptr;
  free_canvas();
  if (hwnd_) DestroyWindow(hwnd_);
  if (timer_) CloseHandle(timer_);
  if (com_) CoUninitialize();
  SetThreadExecutionState(ES_CONTINUOUS);
}

void Win32Host::fail(const std::string& sentence) {
  show_startup_failure(title(), sentence);
  throw StartupError(sentence);
}

void Win32Host::open(const std::string& title_utf8) {
  // The system's double click: its time, and the rectangle the second press is in.
  PressLimits limits;
  limits.double_ns = static_cast<int64_t>(GetDoubleClickTime()) * 1000000;
  limits.double_px =
      std::max(GetSystemMetrics(SM_CXDOUBLECLK), GetSystemMetrics(SM_CYDOUBLECLK)) / 2;
  set_press_limits(limits);
  set_window_title(title_utf8);
  LARGE_INTEGER hz;
  QueryPerformanceFrequency(&hz);
  qpc_hz_ = hz.QuadPart;
  // A high-resolution timer wakes within a fraction of a millisecond; the plain
  // kind keeps to the system's tick of up to 15.6 ms.
  timer_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                  TIMER_ALL_ACCESS);
  if (!timer_) timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  if (!timer_) fail(say(Msg::kNoTimer));
  com_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  // So that the lesson goes on while the title bar is dragged (message_fiber.h).
  messages_.start();

  g_host = this;
  // The first window is centred on its monitor; another one, while the first is
  // open, goes where Windows puts a new window, not on top of the first.
  const bool first = FindWindowW(kWindowClass, nullptr) == nullptr;
  hwnd_ = CreateWindowExW(0, kWindowClass, widen(title()).c_str(), kWindowedStyle, CW_USEDEFAULT,
                          CW_USEDEFAULT, kScreenW, kScreenH, nullptr, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  if (!hwnd_) fail(say(Msg::kNoWindow));
  // No input method may compose or swallow keys: they come from key presses alone.
  ImmAssociateContextEx(hwnd_, nullptr, 0);

  // The largest picture that fits the monitor's work area with the window's visible
  // frame (of a whole scale when only those are shown), or the scale asked for. The
  // invisible borders may stand outside the work area: counted, they would make the
  // picture smaller for nothing.
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &mi);
  const RECT& work = mi.rcWork;
  const RECT inv = invisible_borders(hwnd_);
  const SIZE frame = framed_size(hwnd_, 0, 0);
  const int work_w = work.right - work.left + inv.left + inv.right;
  const int work_h = work.bottom - work.top + inv.top + inv.bottom;
  const int inside_w = work_w - frame.cx, inside_h = work_h - frame.cy;
  const int fits = std::min(inside_w / kScreenW, inside_h / kScreenH);
  Placement p;
  if (options_.scale > 0 && options_.scale <= fits) {
    p.w = kScreenW * options_.scale;
    p.h = kScreenH * options_.scale;
  } else {
    if (options_.scale > 0) {
      // Wider than the screen, the window's edges could not be reached: the largest
      // picture that fits (of a whole scale with --integer), and the window says so.
      const std::string asked = std::to_string(options_.scale);
      const std::string wide = std::to_string(work.right - work.left),
                        high = std::to_string(work.bottom - work.top);
      tell(options_.integer && fits >= 1
               ? say(Msg::kScaleDoesNotFit, {asked, wide, high, std::to_string(fits)})
               : say(Msg::kScaleReduced, {asked, wide, high}));
    }
    p = place(inside_w, inside_h, options_.integer);
  }
  const SIZE size = framed_size(hwnd_, p.w, p.h);
  const int w = size.cx, h = size.cy;
  const int left = work.left - inv.left, top = work.top - inv.top;
  int x = left + std::max(0, (work_w - w) / 2);
  int y = top + std::max(0, (work_h - h) / 2);
  if (!first) {
    RECT at;
    GetWindowRect(hwnd_, &at);
    x = std::clamp<int>(at.left, left, std::max(left, left + work_w - w));
    y = std::clamp<int>(at.top, top, std::max(top, top + work_h - h));
  }
  SetWindowPos(hwnd_, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);

  // A projector must not go dark in the middle of a lesson.
  SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED);
}

void Win32Host::present(const Screen& screen) {
  const Rect r = take_frame(screen);
  if (visible_ && r.empty()) return;
  if (!visible_) {
    // The window appears with the program's first picture, not black before it.
    visible_ = true;
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    if (options_.fullscreen) toggle_fullscreen();
    UpdateWindow(hwnd_);  // paints the whole frame
    return;
  }
  draw(r, false);
}

void Win32Host::draw(Rect r, bool full) {
  RECT c;
  GetClientRect(hwnd_, &c);
  const int w = c.right - c.left, h = c.bottom - c.top;
  if (w <= 0 || h <= 0) return;  // minimised
  if (!canvas_ || w != canvas_w_ || h != canvas_h_) {
    // The window's pixels as a 32-bit bitmap of its size, top-down, drawn by the
    // runtime as the Linux window's are.
    free_canvas();
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    canvas_ = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!canvas_) return;
    canvas_dc_ = CreateCompatibleDC(nullptr);
    old_bitmap_ = SelectObject(canvas_dc_, canvas_);
    canvas_bits_ = static_cast<uint8_t*>(bits);
    canvas_w_ = w;
    canvas_h_ = h;
    r = {0, 0, kScreenW, kScreenH};
    full = true;
  }
  GdiFlush();  // GDI has finished with the bitmap before it is written
  // 0x00RRGGBB is a 32-bit DIB's pixel as it stands.
  Colours colours;
  std::copy(kPalette.begin(), kPalette.end(), colours.palette.begin());
  colours.map = same_rgb;
  colours.packed = true;
  const Target t{canvas_bits_, w, h, w * 4, 4};
  if (full) std::fill_n(canvas_bits_, static_cast<size_t>(w) * h * 4, uint8_t{0});
  const Rect out = draw_window(scaler_, shown(), r, full, note(), colours, t, options_.integer);
  if (out.empty()) return;
  HDC dc = GetDC(hwnd_);
  BitBlt(dc, out.x, out.y, out.w, out.h, canvas_dc_, out.x, out.y, SRCCOPY);
  ReleaseDC(hwnd_, dc);
  GdiFlush();
}

void Win32Host::free_canvas() {
  if (!canvas_) return;
  SelectObject(canvas_dc_, old_bitmap_);
  DeleteDC(canvas_dc_);
  DeleteObject(canvas_);
  canvas_ = nullptr;
  canvas_dc_ = nullptr;
  canvas_bits_ = nullptr;
}

LRESULT Win32Host::handle(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (messages_.take(hwnd, msg, wparam)) return 0;
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      redraw();
      return 0;
    }
    case WM_GETMINMAXINFO: {
      // The smallest window that the Linux window allows, its frame counted.
      const SIZE least = framed_size(hwnd, kMinW, kMinH);
      reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = {least.cx, least.cy};
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT paints the bars and the picture, without a flash between
    case WM_SIZE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      // A window manager may answer the change of style after the window took the
      // monitor, with the frame's old size (seen under Wine with openbox): the size
      // is asked for again, a few times, never fought over.
      const auto* wp = reinterpret_cast<const WINDOWPOS*>(lparam);
      if (fullscreen_ && !(wp->flags & SWP_NOSIZE) && refits_ < 3 &&
          (wp->x != monitor_.left || wp->y != monitor_.top ||
           wp->cx != monitor_.right - monitor_.left || wp->cy != monitor_.bottom - monitor_.top)) {
        ++refits_;
        PostMessageW(hwnd, kRefitMessage, 0, 0);
      }
      break;  // WM_SIZE and WM_MOVE follow from DefWindowProcW
    }
    case kRefitMessage:
      if (fullscreen_) cover_monitor();
      return 0;
    case WM_DPICHANGED: {
      // Moved to a monitor of another pixel density: take the size Windows offers.
      const RECT* r = reinterpret_cast<const RECT*>(lparam);
      if (!fullscreen_)
        SetWindowPos(hwnd, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SYSCOMMAND:
      // Alt or F10 alone would enter the menu loop, which stops the program; the
      // screen saver and monitor power-down would hide the lesson.
      switch (wparam & 0xFFF0) {
        case SC_KEYMENU:
          if (lparam == 0) return 0;
          break;
        case SC_SCREENSAVE:
        case SC_MONITORPOWER:
          return 0;
        default:
          break;
      }
      break;
    case WM_MOUSEACTIVATE:
      // A click on the window while another had the focus: it brings the window
      // forward, and asks the program nothing. (Wine sends this for a click on the
      // active window too.)
      focus_click_ = GetActiveWindow() != hwnd;
      break;
    case WM_LBUTTONDOWN:
      // In order with the keys: a click on the picture is Enter.
      if (pending_.size() < kMaxPending)
        pending_.push_back({{},
                            true,
                            static_cast<int16_t>(LOWORD(lparam)),
                            static_cast<int16_t>(HIWORD(lparam)),
                            focus_click_,
                            now_ns()});
      focus_click_ = false;
      return 0;
    case WM_CLOSE:
      quit_ = true;  // the runtime ends the program at its next pass
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

bool Win32Host::keystroke(WPARAM wparam, LPARAM lparam) {
  // Releases, and keys for another window of the thread (the error box), pass.
  if (!hwnd_ || (static_cast<uint32_t>(lparam) & kKeyReleased)) return false;
  // While the window menu, or a move or size from the keyboard, is open, the keys
  // are its own: the arrows, Enter and Esc work it.
  if (messages_.in_modal_loop()) return false;
  const HWND focus = GetFocus();
  if (!focus || GetAncestor(focus, GA_ROOT) != hwnd_) return false;
  const KeyEvent e = key_event(read_keystroke(wparam, lparam));
  const KeyAction a = key_action(e);
  if (a.window == WindowKey::kNone && a.code < 0 && e.mods & (kModCtrl | kModAlt | kModGui))
    return false;
  if (pending_.size() < kMaxPending) pending_.push_back({e});
  return true;
}

bool Win32Host::poll(KeyQueue& keys) {
  // After a sleep that the timer ended, the queue held nothing worth a look (under
  // Wine each look is a round trip to its server); input that came meanwhile ends
  // the next sleep at once.
  if (!woke_by_timer_) messages_.pump();
  woke_by_timer_ = false;
  take_keys();
  take_controls(keys);
  expire_notes();
  return !quit_;
}

void Win32Host::take_keys() {
  RECT client{};
  GetClientRect(hwnd_, &client);
  for (const Pending& p : pending_) {
    if (p.click) {
      PointerInput in;
      in.t_ns = p.t_ns;
      in.x = p.x;
      in.y = p.y;
      in.focus = p.focus;
      pointer(in, client.right, client.bottom, options_.integer);
    } else
      key(p.key);
  }
  pending_.clear();
}

void Win32Host::wait_paused(int ms) {
  // In a modal loop the loop itself waits, for its timer or the mouse.
  if (!messages_.in_modal_loop())
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(ms), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  messages_.pump();
  take_keys();
}

void Win32Host::show_title(const std::string& title_utf8) {
  if (hwnd_) SetWindowTextW(hwnd_, widen(title_utf8).c_str());
}

void Win32Host::toggle_fullscreen() {
  if (!fullscreen_) {
    // Borderless over the whole monitor that the window is on.
    windowed_.length = sizeof windowed_;
    GetWindowPlacement(hwnd_, &windowed_);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &mi);
    monitor_ = mi.rcMonitor;
    refits_ = 0;
    fullscreen_ = true;
    SetWindowLongPtrW(hwnd_, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    cover_monitor();
  } else {
    fullscreen_ = false;
    SetWindowLongPtrW(hwnd_, GWL_STYLE, kWindowedStyle | WS_VISIBLE);
    SetWindowPlacement(hwnd_, &windowed_);
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  }
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void Win32Host::cover_monitor() {
  SetWindowPos(hwnd_, HWND_TOP, monitor_.left, monitor_.top, monitor_.right - monitor_.left,
               monitor_.bottom - monitor_.top, SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
}

SavedPicture Win32Host::save_picture(const uint8_t* frame) {
  const std::vector<uint8_t> png = encode_png(frame);
  if (png.empty()) return {"", "", "", {say(Msg::kCannotEncode)}};
  return save_png_file(png);
}

int64_t Win32Host::now_ns() {
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  const int64_t whole = c.QuadPart / qpc_hz_, part = c.QuadPart % qpc_hz_;
  return whole * 1000000000 + part * 1000000000 / qpc_hz_;
}

void Win32Host::wait_until_ns(int64_t t_ns) {
  if (keys_due()) return;  // the next poll hands them over: no reason to wait
  // A saved picture's name goes on time, also in a long wait for a key.
  t_ns = wake_for_notes(t_ns);
  // In a modal loop the sleep is the loop's wait, until the time comes or it ends.
  while (messages_.in_modal_loop() && now_ns() < t_ns)
    messages_.pump();
  woke_by_timer_ = false;
  const int64_t left = t_ns - now_ns();
  if (left <= 0) return;
  LARGE_INTEGER due;
  due.QuadPart = -(left / 100);  // relative, in 100 ns units
  if (due.QuadPart == 0 || !SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE)) return;
  woke_by_timer_ = MsgWaitForMultipleObjectsEx(1, &timer_, INFINITE, QS_ALLINPUT,
                                               MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0;
}

void Win32Host::show_fatal(const std::string& caption_utf8, const std::string& text_utf8) {
  MessageBoxW(hwnd_, widen(text_utf8).c_str(), widen(caption_utf8).c_str(),
              MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
}

}  // namespace rt
