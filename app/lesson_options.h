// What the command line asks of the lesson itself: to record it, or to play one
// recorded before.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/lesson_log.h"

namespace rt {

struct LessonOptions {
  // The log being written (--record), open from the command line on, and its name.
  std::shared_ptr<std::FILE> record;
  std::string record_name;
  // Or, where there is no file (the page), each line handed to this as it comes.
  std::function<bool(const std::string& line)> record_to;
  // The lesson to play (--replay), read and checked before anything opens.
  std::shared_ptr<const Lesson> replay;
  // Where a played lesson stops short of its end: stay at the last picture (a
  // window, until it is closed) or end the program (a tool).
  bool stay_at_end = true;
};

// Reads and checks the log in `path` for --replay, or opens `path` for --record.
// Returns false with the sentence to say.
bool read_lesson_file(const std::string& path, Lesson& lesson, std::string& error_utf8);
bool open_lesson_record(const std::string& path, LessonOptions& lesson, std::string& error_utf8);

}  // namespace rt
