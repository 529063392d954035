// The lesson's log on disk: read whole for --replay, opened for --record.
#include <cerrno>
#include <cstring>

#include "app/lesson_options.h"

namespace rt {

namespace {
// A lesson's log is a few hundred bytes; a file far larger is no log.
constexpr size_t kMostBytes = 64u << 20;
}  // namespace

bool read_lesson_file(const std::string& path, Lesson& lesson, std::string& error_utf8) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error_utf8 = say(Msg::kLessonCannotOpen, {path, std::strerror(errno)});
    return false;
  }
  std::string text;
  char buf[65536];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && text.size() <= kMostBytes)
    text.append(buf, n);
  const bool failed = std::ferror(f) != 0;
  const int err = errno;
  std::fclose(f);
  if (failed) {
    error_utf8 = say(Msg::kLessonCannotOpen, {path, std::strerror(err)});
    return false;
  }
  LessonError e;
  if (text.size() > kMostBytes) e = {1, Msg::kLessonNotALog, {}};
  if (text.size() > kMostBytes || !parse_lesson(text, lesson, e)) {
    error_utf8 = lesson_error_text(path, e);
    return false;
  }
  return true;
}

bool open_lesson_record(const std::string& path, LessonOptions& lesson, std::string& error_utf8) {
  // Bytes as written, on every platform: the same log plays the same everywhere.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error_utf8 = say(Msg::kLessonCannotWrite, {path, std::strerror(errno)});
    return false;
  }
  lesson.record.reset(f, [](std::FILE* file) { std::fclose(file); });
  lesson.record_name = path;
  return true;
}

}  // namespace rt
