// A host that writes the lesson's log as the lesson goes: every key and press with
// the pass at which it came, every change of pace, and how it ended. Each line is
// written out at once, so a lesson cut short keeps what it had.
#pragma once

#include <cstdio>
#include <string>

#include "app/host_relay.h"
#include "runtime/runtime.h"

namespace rt {

class LessonRecorder : public HostRelay {
 public:
  LessonRecorder(Host& inner, std::FILE* out, std::string name);

  // The run is ready: the header, with the glyphs it draws with, and from now on
  // every key that enters the queue.
  void start(Runtime& r);
  bool poll(KeyQueue& keys) override;
  // The run is over: the lesson's end, or the window closed.
  void finish(int exit_code);

 private:
  void write(const std::string& line);

  std::FILE* out_;
  std::string name_;
  bool started_ = false;
  bool failed_ = false;
  bool quit_ = false;
  double pace_ = 1;
};

}  // namespace rt
