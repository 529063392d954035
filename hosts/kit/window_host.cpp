#include "hosts/kit/window_host.h"

#include <algorithm>
#include <cstdio>

#include "hosts/kit/catalogue.h"
#include "hosts/kit/window_help.h"
#include "runtime/messages.h"
#include "runtime/pace.h"

namespace rt {

WindowHost::WindowHost()
    : shown_(static_cast<size_t>(kScreenW) * kScreenH, 0), japanese_(user_language_japanese()) {}

void WindowHost::key(const KeyEvent& e, KeyQueue* keys) {
  if (notes_.help.shown()) {
    // The press that closes the help does nothing else.
    if (e.repeat) return;
    notes_.help = {};
    redraw();
    return;
  }
  if (keys && !paused_ && !pause_asked_)
    window_key(key_press(e, *keys, fullscreen()));
  else
    window_key(key_action(e, fullscreen()).window);  // the program's keys are dropped meanwhile
}

void WindowHost::click(int x, int y, int ww, int wh, bool whole_only, KeyQueue* keys) {
  // Closing the help counts wherever the click is.
  if (!place(ww, wh, whole_only).holds(x, y) && !notes_.help.shown()) return;
  KeyEvent e;
  e.name = KeyName::kClick;
  key(e, keys);
}

void WindowHost::window_key(WindowKey key) {
  switch (key) {
    case WindowKey::kFullscreen:
      toggle_fullscreen();
      break;
    case WindowKey::kLeaveFullscreen:
      if (fullscreen()) toggle_fullscreen();
      break;
    case WindowKey::kScreenshot:
      save_screenshot();
      break;
    case WindowKey::kPause:
      if (paused_)
        paused_ = false;
      else
        pause_asked_ = true;
      step_.on = false;
      break;
    case WindowKey::kStep:
      step_.start(paused_);
      break;
    case WindowKey::kSlower:
      change_pace(-1);
      break;
    case WindowKey::kFaster:
      change_pace(1);
      break;
    case WindowKey::kHelp:
      show_help();
      break;
    case WindowKey::kNone:
      break;
  }
}

void WindowHost::pause_if_asked() {
  if (!pause_asked_ || quit_) return;
  pause_asked_ = false;
  paused_ = true;
  show_title(paused_title_in(title_, japanese_));
  notes_.paused = make_note(font_, utf8_to_sjis(paused_note(japanese_)));
  redraw();
  const int64_t since = now_ns();
  while (paused_ && !quit_ && !quit_signalled()) {
    // Not an endless wait: a signal must still end the program.
    wait_paused(100);
    expire_notes();
  }
  still_ns_ += now_ns() - since;
  // A step leaves the pause's note and title up: it is back in a moment.
  if (step_.on && !quit_) return;
  step_.on = false;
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
  // The step's picture: shown, then paused again at the next poll.
  if (step_.shown(!r.empty())) pause_asked_ = true;
  return r;
}

void WindowHost::expire_notes() {
  if (notes_.expire(now_ns())) redraw();
}

int64_t WindowHost::wake_for_notes(int64_t t_ns) const {
  return notes_.moment.shown() ? std::min(t_ns, notes_.moment.until_ns) : t_ns;
}

void WindowHost::set_window_title(const std::string& title_utf8) {
  title_ = title_utf8;
  show_title(title_);
}

void WindowHost::save_screenshot() {
  // Said on the window too: in fullscreen, or from a menu with no terminal, nobody
  // reads stdout or stderr.
  const SavedPicture saved = save_picture(shown_.data());
  if (saved.path.empty()) {
    std::vector<std::string> lines{say(Msg::kCannotSave)};
    lines.insert(lines.end(), saved.errors.begin(), saved.errors.end());
    std::string said;
    for (const std::string& l : lines)
      said += (said.empty() || japanese_ ? "" : " ") + l;
    std::fprintf(stderr, "similar-figures: %s\n", console_text(said).c_str());
    show_moment(lines, kFailureNoteNs);
  } else {
    std::printf("similar-figures: %s\n", console_text(say(Msg::kSaved, {saved.path})).c_str());
    std::vector<std::string> lines{say(Msg::kSaved, {saved.name})};
    if (!saved.folder.empty()) lines.push_back(say(Msg::kSavedIn, {saved.folder}));
    show_moment(lines, saved.folder.empty() ? kMomentNoteNs : kFailureNoteNs);
  }
  std::fflush(stdout);
  std::fflush(stderr);
}

void WindowHost::show_moment(const std::vector<std::string>& lines, int64_t for_ns) {
  set_moment(lines, for_ns);
  redraw();
}

void WindowHost::set_moment(const std::vector<std::string>& lines, int64_t for_ns) {
  std::vector<std::string> sjis;
  for (const std::string& l : lines)
    for (const std::string& part : wrapped(utf8_to_sjis(l), kNoteColumns))
      sjis.push_back(part);
  notes_.moment = make_note(font_, sjis);
  notes_.moment.until_ns = now_ns() + for_ns;
}

void WindowHost::tell(const std::string& utf8) {
  std::fprintf(stderr, "similar-figures: %s\n", console_text(utf8).c_str());
  std::fflush(stderr);
  set_moment({utf8}, kFailureNoteNs);
}

void WindowHost::change_pace(int step) {
  pace_ = next_pace(pace_, step);
  show_moment({pace_note(pace_, japanese_)});
}

void WindowHost::show_help() {
  std::vector<std::string> lines;
  for (const std::string& l : help_lines(japanese_))
    lines.push_back(utf8_to_sjis(l));
  notes_.help = make_note(font_, lines);
  notes_.help.centred = true;
  redraw();
}

}  // namespace rt
