#include "app/lesson_player.h"

#include "runtime/pass_clock.h"

#ifndef SF_VERSION
#define SF_VERSION "0"
#endif

namespace rt {

namespace {
// Standing at the log's end, the window is still answered this often.
constexpr int64_t kStandNs = 100 * 1000000;
}  // namespace

LessonPlayer::LessonPlayer(Host& inner, const Lesson& lesson, bool stay_at_end)
    : HostRelay(inner), lesson_(lesson), stay_at_end_(stay_at_end) {
  // Played to its own end, the program ends as it did; a log closed early stops
  // where it was closed; one cut short (the power, a crash) plays on to the first
  // key wait after its last event, the picture that waited for a key never given.
  if (lesson.end == Lesson::End::kQuit) stop_pass_ = lesson.end_pass;
}

void LessonPlayer::start(Runtime& r) {
  r.keys.close_to_host(true);
  const uint64_t glyphs = r.font ? r.font->digest() : 0;
  if (lesson_.program != SF_VERSION || lesson_.glyphs != glyphs)
    inner_.tell(say(Msg::kLessonMayDiffer, {lesson_.program}));
}

bool LessonPlayer::at_stop(const KeyQueue& keys) const {
  if (next_ < lesson_.events.size()) return false;
  if (lesson_.end == Lesson::End::kCut) return keys.key_wait();
  return pass_count() >= stop_pass_;
}

bool LessonPlayer::poll(KeyQueue& keys) {
  if (!inner_.poll(keys)) return false;
  const uint64_t now = pass_count();
  for (; next_ < lesson_.events.size() && lesson_.events[next_].pass <= now; ++next_) {
    const LessonEvent& e = lesson_.events[next_];
    // The pace is the player's own (--pace, F3/F4): the log's changes do not alter
    // a picture, only when it comes.
    if (e.kind != LessonEvent::kPace) keys.feed({e.pass, e.code, e.kind == LessonEvent::kPress});
  }
  if (!at_stop(keys)) return true;
  if (!stay_at_end_) return false;
  // The last picture stays, the window answering, until it is closed.
  for (;;) {
    inner_.wait_until_ns(inner_.now_ns() + kStandNs);
    if (!inner_.poll(keys) || quit_signalled()) return false;
  }
}

uint64_t LessonPlayer::next_input_pass() const {
  if (next_ < lesson_.events.size()) return lesson_.events[next_].pass;
  return stop_pass_;
}

}  // namespace rt
