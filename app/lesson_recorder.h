// A host that writes the lesson's log as the lesson goes: every key and press with
// the pass at which it came, every change of pace, and how it ended. Each line is
// written out at once, so a lesson cut short keeps what it had.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "app/host_relay.h"
#include "runtime/runtime.h"

namespace rt {

class LessonRecorder : public HostRelay {
 public:
  // Writes each line through `write`, which returns false when it could not (the
  // file's name `name` then said with the failure).
  using Sink = std::function<bool(const std::string& line)>;
  LessonRecorder(Host& inner, Sink write, std::string name);
  // Into a file, flushed line by line.
  static Sink to_file(std::FILE* out);

  // The run is ready: the header, with the glyphs it draws with, and from now on
  // every key that enters the queue.
  void start(Runtime& r);
  bool poll(KeyQueue& keys) override;
  // The run is over: the lesson's end, or the window closed.
  void finish(int exit_code);

 private:
  void write(const std::string& line);

  Sink sink_;
  std::string name_;
  bool started_ = false;
  bool failed_ = false;
  bool quit_ = false;
  double pace_ = 1;
};

}  // namespace rt
