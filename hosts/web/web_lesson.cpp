#include "hosts/web/web_lesson.h"

#include <emscripten.h>

#include <memory>
#include <string>

#include "runtime/pass_clock.h"

// clang-format off
// The log the page was opened with (which 0), or its name (1), as UTF-8: its size in
// bytes, -1 for none; then its bytes into out.
EM_JS(int, page_lesson_size, (int which), {
  const l = Module.page.lesson();
  if (!l) return -1;
  Module.page.lessonBytes = new TextEncoder().encode(which === 0 ? l.text : l.name);
  return Module.page.lessonBytes.length;
});
EM_JS(void, page_lesson_bytes, (char* out), {
  HEAPU8.set(Module.page.lessonBytes, out);
  Module.page.lessonBytes = null;
});
EM_JS(void, page_lesson_playing, (), {
  Module.page.lessonPlaying();
});
EM_JS(void, page_lesson_error, (const char* text), {
  Module.page.lessonError(UTF8ToString(text));
});
EM_JS(void, page_lesson_line, (const char* line), {
  Module.page.lessonLine(UTF8ToString(line));
});
// clang-format on

namespace rt {

namespace {

// The page's log (0) or its name (1); false for none.
bool from_page(int which, std::string& out) {
  const int n = page_lesson_size(which);
  if (n < 0) return false;
  out.assign(static_cast<size_t>(n), '\0');
  if (n > 0) page_lesson_bytes(out.data());
  return true;
}

// The line that ends a log saved while its lesson goes on, as a closed window's
// does: played again, it stops at the picture the page shows now.
std::string g_stop_line;

}  // namespace

LessonOptions page_lesson() {
  LessonOptions options;
  std::string log, name;
  if (from_page(0, log)) {
    from_page(1, name);
    auto lesson = std::make_shared<Lesson>();
    LessonError error;
    if (parse_lesson(log, *lesson, error)) {
      options.replay = std::move(lesson);
      options.stay_at_end = true;  // the page stays at the last picture
      page_lesson_playing();
      return options;
    }
    page_lesson_error(lesson_error_text(name, error).c_str());
  }
  options.record_to = [](const std::string& line) {
    page_lesson_line(line.c_str());
    return true;
  };
  return options;
}

}  // namespace rt

extern "C" {

// The line that closes the log so far at the pass the lesson has reached.
EMSCRIPTEN_KEEPALIVE const char* sf_lesson_stop_line() {
  rt::g_stop_line = rt::lesson_end_line(rt::Lesson::End::kQuit, rt::pass_count());
  return rt::g_stop_line.c_str();
}

}  // extern "C"
