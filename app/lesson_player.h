// A host that plays a lesson from its log: each key and press enters the queue at
// the pass at which it came, so every picture is the recorded one, at whatever pace
// the host runs. The user's own keys for the lesson are ignored; the window's keys
// (fullscreen, pause, the pace, the help, a saved picture, closing) still act.
#pragma once

#include <cstddef>

#include "app/host_relay.h"
#include "app/lesson_log.h"
#include "runtime/runtime.h"

namespace rt {

class LessonPlayer : public HostRelay {
 public:
  // `stay_at_end`: where the log stops short of the lesson's end, stand still at
  // the last picture until the window is closed (false: end the program there).
  LessonPlayer(Host& inner, const Lesson& lesson, bool stay_at_end);

  // The run is ready: a log made by another version, or drawn with other glyphs,
  // is played with a note that its pictures may differ.
  void start(Runtime& r);
  bool poll(KeyQueue& keys) override;
  uint64_t next_input_pass() const override;

 private:
  bool at_stop(const KeyQueue& keys) const;

  const Lesson& lesson_;
  size_t next_ = 0;
  bool stay_at_end_;
  uint64_t stop_pass_ = kNoInput;  // where a log closed early stops
};

}  // namespace rt
