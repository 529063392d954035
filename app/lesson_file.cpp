// The lesson's log on disk: read whole for --replay, opened for --record.
#include <cerrno>
#include <cstring>
#include <string>

#include "app/lesson_options.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace rt {

namespace {

// The name as the command line gave it, in UTF-8. Windows' fopen reads a name in
// the system's code page, where a Japanese name in UTF-8 is another name: there
// the name goes wide.
std::FILE* open_file(const std::string& path, const char* mode) {
#ifdef _WIN32
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                    static_cast<int>(path.size()), nullptr, 0);
  if (n <= 0 && !path.empty()) {
    errno = EINVAL;
    return nullptr;
  }
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(), n);
  std::wstring wide_mode(mode, mode + std::strlen(mode));
  return _wfopen(wide.c_str(), wide_mode.c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

// A lesson's log is a few hundred bytes; a file far larger is no log.
constexpr size_t kMostBytes = 64u << 20;
}  // namespace

bool read_lesson_file(const std::string& path, Lesson& lesson, std::string& error_utf8) {
  std::FILE* f = open_file(path, "rb");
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
  std::FILE* f = open_file(path, "wb");
  if (!f) {
    error_utf8 = say(Msg::kLessonCannotWrite, {path, std::strerror(errno)});
    return false;
  }
  lesson.record.reset(f, [](std::FILE* file) { std::fclose(file); });
  lesson.record_name = path;
  return true;
}

}  // namespace rt
