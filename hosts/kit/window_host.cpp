/*
 * Puts the controls' results on the window: the driver calls back into the say_ methods, which
 * build notes and have the platform redraw. Lines come in as UTF-8 and are converted to Shift-JIS
 * before a note is made from them, while titles stay UTF-8. The copy of the last frame serves both
 * to find what changed in the next one and as the picture that is saved.
 */
#include "hosts/kit/window_host.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "hosts/kit/window_help.h"
#include "locale/catalogue.h"
#include "locale/text_encoding.h"
#include "runtime/pace.h"

namespace rt {

WindowHost::WindowHost(std::string font_folder)
    : shown_(static_cast<size_t>(kScreenW) * kScreenH, 0),
      japanese_(user_language_japanese()),
      font_folder_(std::move(font_folder)) {}

void WindowHost::pointer(PointerInput in, int ww, int wh, bool whole_only) {
  // The placement is worked out with the window's present size, so a press on a black bar does not
  // count as on the picture.
  in.on_picture = place(ww, wh, whole_only).holds(in.x, in.y);
  Press kind = Press::kOne;
  uint8_t code = 13;
  if (gesture_.take(in, &kind, &code)) driver_.press(kind, code);
}

void WindowHost::say_pace(double pace) {
  gesture_.set_pace(pace);
  show_moment({pace_note(pace, japanese_)});
}

void WindowHost::say_help(bool shown) {
  notes_.help = {};
  if (shown) {
    std::vector<std::string> lines;
    for (const std::string& l : help_lines(japanese_))
      lines.push_back(utf8_to_sjis(l));
    notes_.help = make_note(font_, font_folder_, lines);
    notes_.help.centred = true;
  }
  redraw();
}

// title_ keeps the plain title and the paused form is derived from it each time, so resuming can
// restore it and repeated calls never add the mark twice.
void WindowHost::say_pause(const Controls& c) {
  if (!pause_said(c)) {
    notes_.paused = {};
    redraw();
    show_title(title_);
    return;
  }
  show_title(paused_title_in(title_, japanese_));
  const std::string note = c.kept ? paused_kept_note(japanese_) : paused_note(japanese_);
  notes_.paused = make_note(font_, font_folder_, utf8_to_sjis(note));
  redraw();
}

void WindowHost::wait_still() {
  // Not an endless wait: a signal must still end the program.
  wait_paused(100);
  // Notes run out during a pause too, so their time is checked after each wait.
  expire_notes();
}

Rect WindowHost::take_frame(const Screen& screen) {
  Rect r = changed(shown_.data(), screen.data());
  // The copy starts as all zeros, so a first frame of zeros would compare as unchanged and never
  // be drawn.
  if (first_frame_) r = {0, 0, kScreenW, kScreenH};
  first_frame_ = false;
  if (!r.empty()) std::copy(screen.data(), screen.data() + shown_.size(), shown_.begin());
  // The step's picture: shown, then paused again at the next poll.
  if (!r.empty()) driver_.frame_shown();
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

void WindowHost::save_screen() {
  // Said on the window too: in fullscreen, or from a menu with no terminal, nobody
  // reads stdout or stderr.
  const SavedPicture saved = save_picture(shown_.data());
  if (saved.path.empty()) {
    std::vector<std::string> lines{say(Msg::kCannotSave)};
    lines.insert(lines.end(), saved.errors.begin(), saved.errors.end());
    lines.push_back(say(Msg::kSaveRemedy));
    std::string said;
    // English lines are joined with a space, Japanese ones with nothing between.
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
  // Converted before wrapping, since the width is counted in Shift-JIS bytes, one per 8-dot
  // column.
  for (const std::string& l : lines)
    for (const std::string& part : wrapped(utf8_to_sjis(l), kNoteColumns))
      sjis.push_back(part);
  notes_.moment = make_note(font_, font_folder_, sjis);
  // Set after make_note, which returns a fresh note without an end time; loading the font thus
  // takes nothing from the time shown.
  notes_.moment.until_ns = now_ns() + for_ns;
}

void WindowHost::tell(const std::string& utf8) {
  std::fprintf(stderr, "similar-figures: %s\n", console_text(utf8).c_str());
  std::fflush(stderr);
  // Sets the note without a redraw, unlike show_moment.
  set_moment({utf8}, kFailureNoteNs);
}

}  // namespace rt
