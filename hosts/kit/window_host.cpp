#include "hosts/kit/window_host.h"

#include <algorithm>
#include <cstdio>

#include "hosts/kit/catalogue.h"
#include "runtime/messages.h"

namespace rt {

WindowHost::WindowHost() : shown_(static_cast<size_t>(kScreenW) * kScreenH, 0) {}

void WindowHost::key(const KeyEvent& e, KeyQueue* keys) {
  if (keys && !paused_ && !pause_asked_)
    window_key(key_press(e, *keys));
  else
    window_key(key_action(e).window);  // the program's keys are dropped meanwhile
}

void WindowHost::window_key(WindowKey key) {
  switch (key) {
    case WindowKey::kFullscreen:
      toggle_fullscreen();
      break;
    case WindowKey::kScreenshot:
      save_screenshot();
      break;
    case WindowKey::kPause:
      if (paused_)
        paused_ = false;
      else
        pause_asked_ = true;
      break;
    case WindowKey::kNone:
      break;
  }
}

void WindowHost::pause_if_asked() {
  if (!pause_asked_ || quit_) return;
  pause_asked_ = false;
  paused_ = true;
  show_title(paused_title(title_));
  notes_.paused = make_note(font_, kPausedNote);
  redraw();
  while (paused_ && !quit_ && !quit_signalled()) {
    // Not an endless wait: a signal must still end the program.
    wait_paused(100);
    expire_notes();
  }
  paused_ = false;
  pause_asked_ = false;
  notes_.paused = {};
  redraw();
  show_title(title_);
}

Rect WindowHost::take_frame(const Screen& screen) {
  Rect r = changed(shown_.data(), screen.data());
  if (first_frame_) r = {0, 0, kScreenW, kScreenH};
  first_frame_ = false;
  if (!r.empty()) std::copy(screen.data(), screen.data() + shown_.size(), shown_.begin());
  return r;
}

void WindowHost::expire_notes() {
  if (notes_.expire(now_ns())) redraw();
}

int64_t WindowHost::wake_for_notes(int64_t t_ns) const {
  return notes_.saved.shown() ? std::min(t_ns, notes_.saved.until_ns) : t_ns;
}

void WindowHost::set_window_title(const std::string& title_utf8) {
  title_ = title_utf8;
  show_title(title_);
}

void WindowHost::save_screenshot() {
  const SavedPicture saved = save_picture(shown_.data());
  if (saved.path.empty()) {
    std::fprintf(stderr, "similar-figures: %s\n", say(Msg::kCannotSave, {saved.error}).c_str());
  } else {
    std::printf("similar-figures: %s\n", say(Msg::kSaved, {saved.path}).c_str());
    // Said on the window too, for a moment: in fullscreen, or from a program that
    // has no console, nobody reads stdout.
    notes_.saved = make_note(font_, saved.name);
    notes_.saved.until_ns = now_ns() + kSavedNoteNs;
    redraw();
  }
  std::fflush(stdout);
  std::fflush(stderr);
}

}  // namespace rt
