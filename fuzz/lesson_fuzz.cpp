// Fuzzes the lesson's log reader: any bytes are a log or an error naming a line
// of the text, never a crash; a log read is written back to the same log.
#include <cstdint>
#include <string_view>

#include "app/lesson_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  rt::Lesson lesson;
  rt::LessonError error;
  if (!rt::parse_lesson(text, lesson, error)) {
    if (error.line < 1) __builtin_trap();
    return 0;
  }
  uint64_t last = 0;
  for (const rt::LessonEvent& e : lesson.events) {
    if (e.pass < last) __builtin_trap();
    last = e.pass;
  }
  std::string again = rt::lesson_header(lesson.program, lesson.glyphs, lesson.pace);
  for (const rt::LessonEvent& e : lesson.events)
    again += rt::lesson_line(e);
  if (lesson.end != rt::Lesson::End::kCut)
    again += rt::lesson_end_line(lesson.end, lesson.end_pass);
  rt::Lesson reread;
  if (!rt::parse_lesson(again, reread, error) || !(reread == lesson)) __builtin_trap();
  return 0;
}
