/*
 * Turns a lesson into the lines of its log and back. parse_lesson() goes through the text line by
 * line: the format line, three header lines in a fixed order, then events up to an optional end
 * line, and it stops at the first line it can't accept. lesson_header(), lesson_line() and
 * lesson_end_line() build the same lines, so a change of format on one side needs the same change
 * on the other.
 */
#include "app/lesson_log.h"

#include <cstdio>

#include "runtime/pace.h"

namespace rt {

namespace {

constexpr std::string_view kMagic = "similar-figures lesson";
// The header's lines after the first, in their order.
constexpr const char* kHeader[] = {"program", "glyphs", "pace"};

// The words of a line, parted by single spaces.
std::vector<std::string_view> words_of(std::string_view line) {
  // An empty line gives one empty word, so the parser can look at the first word without a test.
  // Two spaces in a row give an empty word between them, which the parser then refuses.
  std::vector<std::string_view> words;
  size_t from = 0;
  for (;;) {
    const size_t at = line.find(' ', from);
    words.push_back(line.substr(from, at == std::string_view::npos ? at : at - from));
    if (at == std::string_view::npos) return words;
    from = at + 1;
  }
}

// A whole number in decimals, at most `max`.
bool whole(std::string_view s, uint64_t max, uint64_t& out) {
  if (s.empty() || s.size() > 20) return false;
  uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    const auto d = static_cast<uint64_t>(c - '0');
    // Tested before the multiplication, so v can neither pass max nor wrap. With max 255 and
    // "256", v is 25 and d is 6: (255 - 6) / 10 is 24, so it is refused, while "255" gives 25 and
    // passes. A max below 9 could make max - d itself wrap.
    if (v > (max - d) / 10) return false;
    v = v * 10 + d;
  }
  out = v;
  return true;
}

std::string pace_text(double pace) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%g", pace);
  return buf;
}

// One of kPaces, written as the recorder writes it.
bool pace_of(std::string_view s, double& out) {
  for (double p : kPaces) {
    // Compared as text: "1.0" is refused, since %g writes 1 as "1", and an accepted pace is
    // exactly the value in kPaces.
    if (s == pace_text(p)) {
      out = p;
      return true;
    }
  }
  return false;
}

bool hex64(std::string_view s, uint64_t& out) {
  if (s.size() != 16) return false;
  uint64_t v = 0;
  for (char c : s) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    // Lower case only, as lesson_header() writes it; an upper-case letter leaves d at -1.
    if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (d < 0) return false;
    v = v << 4 | static_cast<uint64_t>(d);
  }
  out = v;
  return true;
}

bool fail(LessonError& error, int line, Msg why, std::string detail = {}) {
  error = {line, why, std::move(detail)};
  return false;
}

}  // namespace

// After a failure `lesson` may hold the part read so far, so it counts only when this returns
// true.
bool parse_lesson(std::string_view text, Lesson& lesson, LessonError& error) {
  lesson = Lesson{};
  int n = 0;
  uint64_t last_pass = 0;
  bool ended = false;
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++n;
    // A log that went through an editor on Windows keeps its carriage returns.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (n == 1) {
      if (line.substr(0, kMagic.size()) != kMagic || line.size() < kMagic.size() + 2 ||
          line[kMagic.size()] != ' ')
        return fail(error, n, Msg::kLessonNotALog);
      uint64_t format = 0;
      const std::string_view v = line.substr(kMagic.size() + 1);
      if (!whole(v, 1000000, format) || format == 0) return fail(error, n, Msg::kLessonNotALog);
      if (format != kLessonFormat) return fail(error, n, Msg::kLessonNewerFormat, std::string(v));
      continue;
    }
    const std::vector<std::string_view> w = words_of(line);
    if (n <= 4) {
      const char* want = kHeader[n - 2];
      if (w[0] != want || w.size() != 2) return fail(error, n, Msg::kLessonExpected, want);
      bool ok = true;
      if (n == 2) {
        // A version is printable ASCII: nothing that would read back otherwise.
        ok = !w[1].empty() && w[1].size() <= 64;
        // A byte above 127 fails whether char is signed or not.
        for (char c : w[1])
          ok = ok && c > ' ' && c < 127;
        lesson.program = std::string(w[1]);
      } else if (n == 3) {
        ok = hex64(w[1], lesson.glyphs);
      } else {
        ok = pace_of(w[1], lesson.pace);
      }
      if (!ok) return fail(error, n, Msg::kLessonBadValue);
      continue;
    }
    if (line.empty() && text.empty()) break;  // the last line's own end
    if (ended) return fail(error, n, Msg::kLessonAfterEnd);
    LessonEvent e;
    const bool end_line = w[0] == "end" || w[0] == "quit";
    if (w[0] == "key" || w[0] == "press") {
      e.kind = w[0] == "key" ? LessonEvent::kKey : LessonEvent::kPress;
    } else if (w[0] == "pace") {
      e.kind = LessonEvent::kPace;
    } else if (!end_line) {
      return fail(error, n, Msg::kLessonUnknownEvent);
    }
    const size_t words = end_line ? 2 : 3;
    if (w.size() != words) return fail(error, n, Msg::kLessonUnknownEvent);
    if (!whole(w[1], UINT64_MAX - 1, e.pass)) return fail(error, n, Msg::kLessonBadValue);
    // Equal passes are allowed. LessonPlayer feeds the events in order and halts at the first one
    // later than now, so an earlier pass behind a later one would be fed late.
    if (e.pass < last_pass) return fail(error, n, Msg::kLessonBackwards);
    last_pass = e.pass;
    if (end_line) {
      lesson.end = w[0] == "end" ? Lesson::End::kEnd : Lesson::End::kQuit;
      lesson.end_pass = e.pass;
      ended = true;
      continue;
    }
    bool ok = true;
    if (e.kind == LessonEvent::kPace) {
      ok = pace_of(w[2], e.pace);
    } else {
      uint64_t code = 0;
      ok = whole(w[2], 255, code);
      e.code = static_cast<uint8_t>(code);
    }
    if (!ok) return fail(error, n, Msg::kLessonBadValue);
    lesson.events.push_back(e);
  }
  if (n == 0) return fail(error, 1, Msg::kLessonNotALog);
  if (n < 4) return fail(error, n + 1, Msg::kLessonExpected, kHeader[n - 1]);
  return true;
}

std::string lesson_error_text(const std::string& file, const LessonError& error) {
  const std::string why = error.detail.empty() ? say(error.why) : say(error.why, {error.detail});
  return say(Msg::kLessonLine, {file, std::to_string(error.line), why});
}

std::string lesson_header(const std::string& program, uint64_t glyphs, double pace) {
  char digest[17];
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(glyphs));
  return std::string(kMagic) + " " + std::to_string(kLessonFormat) + "\nprogram " + program +
         "\nglyphs " + digest + "\npace " + pace_text(pace) + "\n";
}

std::string lesson_line(const LessonEvent& e) {
  // In the order of LessonEvent::Kind, which is the index into it.
  static constexpr const char* kWords[] = {"key", "press", "pace"};
  std::string line = std::string(kWords[e.kind]) + " " + std::to_string(e.pass) + " ";
  line += e.kind == LessonEvent::kPace ? pace_text(e.pace) : std::to_string(e.code);
  return line + "\n";
}

// A log cut short is known by having no such line; a value other than kQuit is written as "end".
std::string lesson_end_line(Lesson::End end, uint64_t pass) {
  return std::string(end == Lesson::End::kQuit ? "quit " : "end ") + std::to_string(pass) + "\n";
}

}  // namespace rt
