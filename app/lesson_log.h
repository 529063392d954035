// A lesson as its log: the demonstration's frames depend on nothing but the passes
// at which its keys came, so the keys with their passes, and the changes of pace,
// are the whole lesson. A text, one event a line (docs/lesson-log.md):
//
//   similar-figures lesson 1
//   program 1.0.0
//   glyphs 9d1c0f0e2a7b4c11
//   pace 1
//   key 5123408 32
//   press 9804113 13
//   pace 10231187 2
//   end 31002337
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "locale/catalogue.h"

namespace rt {

inline constexpr int kLessonFormat = 1;

struct LessonEvent {
  enum Kind : uint8_t { kKey, kPress, kPace };
  Kind kind = kKey;
  uint64_t pass = 0;
  uint8_t code = 0;  // kKey, kPress
  double pace = 1;   // kPace
  bool operator==(const LessonEvent&) const = default;
};

struct Lesson {
  std::string program;  // the version that recorded it
  uint64_t glyphs = 0;  // Font::digest() of the glyphs it was drawn with
  double pace = 1;      // the pace at its start
  std::vector<LessonEvent> events;
  // How the log ends: cut short (the program stopped without a word: a crash, the
  // power), the lesson's own end, or the window closed before it.
  enum class End : uint8_t { kCut, kEnd, kQuit };
  End end = End::kCut;
  uint64_t end_pass = 0;  // kEnd, kQuit
  bool operator==(const Lesson&) const = default;
};

// What is wrong with a log that is not one: the line (1-based) and why.
struct LessonError {
  int line = 0;
  Msg why = Msg::kLessonNotALog;
  std::string detail;  // an argument of `why`, when it has one
};

// Reads a log. Returns false, with `error`, for a text that is not a log, is
// damaged, or is of another format; never reads past `text`.
bool parse_lesson(std::string_view text, Lesson& lesson, LessonError& error);

// The error as a sentence in the user's language, naming the file and the line.
std::string lesson_error_text(const std::string& file, const LessonError& error);

// The log's lines as the recorder writes them, each ending in "\n".
std::string lesson_header(const std::string& program, uint64_t glyphs, double pace);
std::string lesson_line(const LessonEvent& e);
std::string lesson_end_line(Lesson::End end, uint64_t pass);

}  // namespace rt
