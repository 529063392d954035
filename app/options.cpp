/*
 * Turns the command line into window options, or into an exit code when the program is not to run.
 * parse_options() only reads the arguments and keeps the first error it meets; answer_options()
 * then says the error, the help or the version. answer_command_line() calls both in that order and
 * touches the lesson's files only when neither has ended the program.
 */
#include "app/options.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/font_folder.h"
#include "locale/catalogue.h"
#include "runtime/pace.h"

#ifndef SF_VERSION
#define SF_VERSION "0"
#endif

namespace rt {

Options parse_options(int argc, const char* const* argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--fullscreen") == 0) {
      o.window.fullscreen = true;
    } else if (std::strcmp(a, "--integer") == 0) {
      o.window.integer = true;
    } else if (std::strcmp(a, "--help") == 0) {
      o.help = true;
    } else if (std::strcmp(a, "--version") == 0) {
      o.version = true;
    } else if (std::strcmp(a, "--scale") == 0 || std::strncmp(a, "--scale=", 8) == 0) {
      // a[7] is '=' in "--scale=3" and the closing NUL in "--scale", where the next argument is
      // taken and skipped. With no next argument v is "", which the test below refuses.
      const char* v = a[7] == '=' ? a + 8 : (i + 1 < argc ? argv[++i] : "");
      char* end = nullptr;
      const long n = std::strtol(v, &end, 10);
      // `end` stands at the first character not read, so "3x" is refused for its "x".
      if (*v == '\0' || *end != '\0' || n < 1 || n > 16) {
        o.error = say(Msg::kScaleRange);
        return o;
      }
      o.window.scale = static_cast<int>(n);
    } else if (std::strcmp(a, "--pace") == 0 || std::strncmp(a, "--pace=", 7) == 0) {
      const char* v = a[6] == '=' ? a + 7 : (i + 1 < argc ? argv[++i] : "");
      char* end = nullptr;
      const double f = std::strtod(v, &end);
      if (*v == '\0' || *end != '\0' || !known_pace(f)) {
        o.error = say(Msg::kPaceValues);
        return o;
      }
      o.window.pace = f;
    } else if (std::strcmp(a, "--record") == 0 || std::strcmp(a, "--replay") == 0) {
      std::string& file = std::strcmp(a, "--record") == 0 ? o.record : o.replay;
      // An empty name is refused here because an empty `record` or `replay` later means that the
      // option was not given.
      if (i + 1 >= argc || *argv[i + 1] == '\0') {
        o.error = say(Msg::kLessonNeedsFile, {a});
        return o;
      }
      file = argv[++i];
    } else {
      o.error = say(Msg::kUnknownOption, {a});
      return o;
    }
  }
  if (!o.record.empty() && !o.replay.empty()) o.error = say(Msg::kLessonOptions);
  return o;
}

int answer_options(const Options& o, bool window_keys,
                   const std::function<void(const std::string&, bool)>& tell) {
  // An error goes before --help and --version, so "--help" followed by an unknown option still
  // gives 2.
  if (!o.error.empty()) {
    // The usage on a line of its own, whole, so that it can be read and copied.
    tell("similar-figures: " + o.error + "\n" + say(Msg::kUsage) + "\n", true);
    return 2;
  }
  if (o.help) {
    tell(help_text(user_language(), window_keys), false);
    return 0;
  }
  if (o.version) {
    tell("similar-figures " SF_VERSION "\n", false);
    return 0;
  }
  return -1;
}

std::optional<int> answer_command_line(int argc, const char* const* argv,
                                       const std::function<void(const std::string&, bool)>& tell,
                                       WindowOptions& window) {
  const Options o = parse_options(argc, argv);
  const int answered = answer_options(o, true, tell);
  if (answered >= 0) return answered;
  // `window` is left as it was when the command line has already been answered.
  window = o.window;
  window.font_folder = font_folder();
  // The log is read, or its file made, before any window: a wrong one is said and
  // nothing opens.
  std::string error;
  if (!o.replay.empty()) {
    auto lesson = std::make_shared<Lesson>();
    if (!read_lesson_file(o.replay, *lesson, error)) {
      tell("similar-figures: " + error + "\n", true);
      return 2;
    }
    window.lesson.replay = std::move(lesson);
  }
  // Opening for writing empties a file of that name, so it comes last, after every other check of
  // the command line has passed.
  if (!o.record.empty() && !open_lesson_record(o.record, window.lesson, error)) {
    tell("similar-figures: " + error + "\n", true);
    return 2;
  }
  return std::nullopt;
}

}  // namespace rt
