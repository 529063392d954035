#include "hosts/web/web_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "hosts/kit/scaler.h"
#include "hosts/kit/window_help.h"
#include "runtime/messages.h"
#include "runtime/pace.h"

// The page's side: Module.page of page.js. The bodies are JavaScript, which
// clang-format would take apart as C++ ("!==" becomes "! = =").
// clang-format off
EM_JS(void, page_open, (const char* title), {
  Module.page.open(UTF8ToString(title), Module);
});
EM_JS(void, page_present, (const uint8_t* pixels, int count, int x, int y, int w, int h), {
  Module.page.present(HEAPU8.subarray(pixels, pixels + count), x, y, w, h);
});
// The view's rectangle x, y, w, h of its w_all x h_all RGBA pixels.
EM_JS(void, page_view, (const uint32_t* pixels, int w_all, int h_all, int x, int y, int w, int h), {
  Module.page.view(HEAPU8.subarray(pixels, pixels + w_all * h_all * 4), w_all, h_all, x, y, w, h);
});
EM_JS(void, page_title, (const char* title), {
  Module.page.title(UTF8ToString(title));
});
EM_JS(void, page_paused, (int on, const char* note), {
  Module.page.paused(on !== 0, UTF8ToString(note));
});
EM_JS(int, page_japanese, (), {
  return Module.page.japanese() ? 1 : 0;
});
EM_JS(double, page_pace, (), {
  return Module.page.pace();
});
// A new pace, with its note.
EM_JS(void, page_paced, (double pace, const char* note), {
  Module.page.paced(pace, UTF8ToString(note));
});
// The help over the picture, one line a key, until the next key or click ("": gone).
EM_JS(void, page_help, (const char* text), {
  Module.page.help(UTF8ToString(text));
});
EM_JS(void, page_tell, (const char* text), {
  Module.page.tell(UTF8ToString(text));
});
EM_JS(void, page_ended, (int code), {
  Module.page.ended(code);
});
EM_JS(void, page_fatal, (const char* caption, const char* text), {
  Module.page.fatal(UTF8ToString(caption), UTF8ToString(text));
});
// The bytes stay Shift-JIS: the page decodes them with the browser's own decoder.
EM_JS(void, page_text, (const char* sjis, int n, int x, int y, int colour), {
  Module.page.text(HEAPU8.slice(sjis, sjis + n), x, y, colour);
});
// Hands the thread back to the browser until ms have passed (ms < 0: until a page
// event) or a page event ends the wait first. Listed in ASYNCIFY_IMPORTS.
EM_JS(void, page_wait, (double ms), {
  Asyncify.handleSleep(function(done) { Module.page.wait(ms, done); });
});
// clang-format on

namespace rt {

namespace {

WebHost* g_host = nullptr;              // the page's events find the host here
char g_key_text[2 * kDomKeyTextBytes];  // the page writes a key's key and code here

}  // namespace

namespace {

// A colour as the canvas's RGBA bytes in memory, opaque.
uint32_t rgba(const void*, uint32_t rgb) {
  return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

}  // namespace

WebHost::WebHost() : shown_(kScreenW * kScreenH, 0) {
  g_host = this;
  for (size_t i = 0; i < colours_.palette.size(); ++i)
    colours_.palette[i] = rgba(nullptr, kPalette[i]);
  colours_.map = rgba;
  colours_.packed = true;  // wasm is little-endian: R, G, B, A in memory
}

void WebHost::set_view(int w, int h, bool whole_only) {
  w = std::clamp(w, 1, 8192);
  h = std::clamp(h, 1, 8192);
  view_w_ = w;
  view_h_ = h;
  whole_only_ = whole_only;
  view_.assign(static_cast<size_t>(w) * h, rgba(nullptr, 0));
  // A finger's limits in the view's device pixels.
  PressLimits limits;
  const double dpr = std::max(1.0, emscripten_get_device_pixel_ratio());
  limits.double_px = static_cast<int>(4 * dpr);
  limits.slop_px = static_cast<int>(10 * dpr);
  gesture_.set_limits(limits);
  draw_view({0, 0, kScreenW, kScreenH}, true);
}

void WebHost::draw_view(Rect r, bool full) {
  if (view_w_ == 0) return;
  const Target t{reinterpret_cast<uint8_t*>(view_.data()), view_w_, view_h_, view_w_ * 4, 4};
  Rect out =
      scaler_.scale_into(shown_.data(), r, place(view_w_, view_h_, whole_only_), colours_, t);
  if (full) out = {0, 0, view_w_, view_h_};
  if (!out.empty()) page_view(view_.data(), view_w_, view_h_, out.x, out.y, out.w, out.h);
}

WebHost::~WebHost() {
  g_host = nullptr;
}

void WebHost::open(const std::string& title_utf8) {
  title_ = title_utf8;
  page_open(title_.c_str());
  japanese_ = page_japanese() != 0;
  // The pace remembered from the last visit, if it is one of the controls'; the
  // page's selector shows the one the program runs at.
  const double remembered = page_pace();
  if (known_pace(remembered)) driver_.set_pace(remembered);
  page_paced(driver_.pace(), "");
  gesture_.set_pace(driver_.pace());
}

void WebHost::present(const Screen& screen) {
  // Only the changed rectangle is converted and drawn: a whole frame costs a browser
  // more than the program's whole step.
  const Rect r = changed(shown_.data(), screen.data());
  if (r.empty()) return;
  std::copy(screen.data(), screen.data() + kScreenW * kScreenH, shown_.begin());
  page_present(shown_.data(), kScreenW * kScreenH, r.x, r.y, r.w, r.h);
  draw_view(r, false);
  // The step's picture: shown, then paused again at the next poll.
  driver_.frame_shown();
}

bool WebHost::poll(KeyQueue& keys) {
  // Stands still here while paused or hidden, answering only the page.
  driver_.poll(keys);
  return true;  // a page is closed from outside, and then nothing runs any more
}

void WebHost::wait_still() {
  page_wait(-1);  // until the page's next event
}

int64_t WebHost::now_ns() {
  return static_cast<int64_t>(emscripten_get_now() * 1e6);
}

void WebHost::wait_until_ns(int64_t t_ns) {
  if (driver_.keys_due()) return;  // the next poll hands them over: no reason to wait
  const int64_t left = t_ns - now_ns();
  if (left > 0) page_wait(static_cast<double>(left) / 1e6);
}

void WebHost::show_fatal(const std::string& caption_utf8, const std::string& text_utf8) {
  page_fatal(caption_utf8.c_str(), text_utf8.c_str());
}

void WebHost::tell(const std::string& utf8) {
  page_tell(utf8.c_str());
}

void WebHost::text_drawn(std::string_view sjis, int x, int y, uint8_t colour) {
  page_text(sjis.data(), static_cast<int>(sjis.size()), x, y, colour);
}

PageKey WebHost::key_down(const DomKey& k, bool fullscreen) {
  const KeyEvent e = key_event(k);
  const PageKey p = page_key(e, fullscreen);
  key_fullscreen_ = fullscreen;
  switch (driver_.key(e)) {
    case Act::kToggleFullscreen:
      return PageKey::kFullscreen;
    case Act::kLeaveFullscreen:
      return PageKey::kLeaveFullscreen;
    case Act::kSave:
      return PageKey::kScreenshot;
    case Act::kHelpGone:
      return PageKey::kProgram;  // it did nothing else, in the browser neither
    default:
      // The page keeps the browser from acting on the rest that are the program's
      // or the window's.
      return p == PageKey::kNone ? PageKey::kNone : PageKey::kProgram;
  }
}

void WebHost::say_pace(double pace) {
  gesture_.set_pace(pace);
  page_paced(pace, pace_note(pace, japanese_).c_str());
}

void WebHost::say_help(bool shown) {
  std::string text;
  if (shown)
    for (const std::string& line : help_lines(japanese_, true))
      text += line + "\n";
  page_help(text.c_str());
}

void WebHost::pointer(PointerInput in, bool on_key) {
  in.on_picture = on_key || place(view_w_, view_h_, whole_only_).holds(in.x, in.y);
  Press kind = Press::kOne;
  uint8_t code = 13;
  if (gesture_.take(in, &kind, &code)) driver_.press(kind, code);
}

void WebHost::say_pause(const Controls& c) {
  page_title(stands_still(c) || pause_said(c) ? paused_title_in(title_, japanese_).c_str()
                                              : title_.c_str());
  // The note on the picture, as the windows show it: the class sees why the figure
  // stands still, and that a key pressed meanwhile waits for the lesson.
  const std::string note = c.kept ? paused_kept_note(japanese_) : paused_note(japanese_);
  page_paused(pause_said(c) ? 1 : 0, note.c_str());
}

void tell_page_ended(int code) {
  page_ended(code);
}

}  // namespace rt

// The page calls these between two runs of the program's code, never during one.
extern "C" {

EMSCRIPTEN_KEEPALIVE char* sf_key_text() {
  return rt::g_key_text;
}

EMSCRIPTEN_KEEPALIVE int sf_key_down(int location, unsigned mods, int repeat, int fullscreen) {
  if (!rt::g_host) return 0;
  constexpr int n = rt::kDomKeyTextBytes;
  rt::g_key_text[n - 1] = rt::g_key_text[2 * n - 1] = '\0';
  const rt::DomKey k{rt::g_key_text, rt::g_key_text + n, location, mods, repeat != 0};
  return static_cast<int>(rt::g_host->key_down(k, fullscreen != 0));
}
// type: a PointerInput::Type, which the page's build writes into its script.
// key: 0 on the picture, else the code of the on-screen key pressed.
// t_ms: the event's own time (its timeStamp, on performance.now()'s clock): a busy
// page hears a touch late, and the gesture is the one the finger made.
EMSCRIPTEN_KEEPALIVE void sf_pointer(int type, int id, int touch, int x, int y, int focus, int key,
                                     double t_ms) {
  if (!rt::g_host) return;
  rt::PointerInput in;
  in.type = static_cast<rt::PointerInput::Type>(type & 3);
  in.id = id;
  in.touch = touch != 0;
  const bool timed = std::isfinite(t_ms) && std::abs(t_ms) < 1e12;  // a page's lifetime
  in.t_ns = timed ? static_cast<int64_t>(t_ms * 1e6) : rt::g_host->now_ns();
  in.x = x;
  in.y = y;
  in.focus = focus != 0;
  if (key > 0 && key < 128) in.code = static_cast<uint8_t>(key);
  rt::g_host->pointer(in, key > 0 && key < 128);
}
EMSCRIPTEN_KEEPALIVE void sf_choose_pace(double pace) {
  if (rt::g_host) rt::g_host->choose_pace(pace);
}

EMSCRIPTEN_KEEPALIVE void sf_set_hidden(int hidden) {
  if (rt::g_host) rt::g_host->set_hidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void sf_set_view(int w, int h, int whole_only) {
  if (rt::g_host) rt::g_host->set_view(w, h, whole_only != 0);
}

// After the program's code failed in a way no C++ code could catch (a trap): the
// fatal message with the line it stood at, in UTF-8, for the page's dialog.
EMSCRIPTEN_KEEPALIVE const char* sf_fatal_text() {
  static std::string text;
  const rt::ProgramPosition at = rt::program_position();
  text = rt::fatal_message(at.source_name, at.line);
  return text.c_str();
}

}  // extern "C"
