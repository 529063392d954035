#include "app/lesson_recorder.h"

#include <cerrno>
#include <cstring>

#include "app/lesson_log.h"
#include "locale/text_encoding.h"
#include "runtime/pass_clock.h"

#ifndef SF_VERSION
#define SF_VERSION "0"
#endif

namespace rt {

LessonRecorder::LessonRecorder(Host& inner, Sink write, std::string name)
    : HostRelay(inner), sink_(std::move(write)), name_(std::move(name)) {}

LessonRecorder::Sink LessonRecorder::to_file(std::FILE* out) {
  return [out](const std::string& line) {
    return std::fputs(line.c_str(), out) >= 0 && std::fflush(out) == 0;
  };
}

void LessonRecorder::write(const std::string& line) {
  if (failed_) return;
  errno = 0;
  if (sink_(line)) return;
  // A full disk or a lost drive: said once, and the lesson goes on unrecorded.
  failed_ = true;
  const std::string said = say(Msg::kLessonCannotWrite, {name_, errno ? std::strerror(errno) : ""});
  std::fprintf(stderr, "similar-figures: %s\n", console_text(said).c_str());
  inner_.tell(said);
}

void LessonRecorder::start(Runtime& r) {
  started_ = true;
  pace_ = inner_.pace();
  write(lesson_header(SF_VERSION, r.font ? r.font->digest() : 0, pace_));
  r.keys.on_put = [this](const KeyEntry& e) {
    LessonEvent ev;
    ev.kind = e.press ? LessonEvent::kPress : LessonEvent::kKey;
    ev.pass = e.pass;
    ev.code = e.code;
    write(lesson_line(ev));
  };
}

bool LessonRecorder::poll(KeyQueue& keys) {
  const bool alive = inner_.poll(keys);
  if (!alive) quit_ = true;
  // The clock takes the pace right after the poll, from this pass on.
  if (inner_.pace() != pace_) {
    pace_ = inner_.pace();
    LessonEvent ev;
    ev.kind = LessonEvent::kPace;
    ev.pass = pass_count();
    ev.pace = pace_;
    write(lesson_line(ev));
  }
  return alive;
}

void LessonRecorder::finish(int) {
  if (!started_) return;  // the program never started: nothing to play
  // The program's own end (END, or a fatal error, which its log played again comes
  // to as well), or the user's: closed, or a signal.
  write(lesson_end_line(quit_ || quit_signalled() ? Lesson::End::kQuit : Lesson::End::kEnd,
                        pass_count()));
}

}  // namespace rt
