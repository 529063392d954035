// A lesson is its log: recorded on one clock and played on another, at any pace,
// it gives the recorded pictures, in order, identically.
#include "app/lesson_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/lesson_options.h"
#include "app/run.h"
#include "demo/lines.h"
#include "hosts/headless/headless_host.h"
#include "runtime/pass_clock.h"

namespace {

constexpr int64_t kMs = 1000000;

// A host whose sleeps end late by a varying amount, as a loaded machine's do.
class JitteryHost : public rt::HeadlessHost {
 public:
  explicit JitteryHost(uint32_t seed) : state_(seed) {}
  void wait_until_ns(int64_t t_ns) override {
    rt::HeadlessHost::wait_until_ns(t_ns);
    state_ = state_ * 1664525u + 1013904223u;
    stall(static_cast<int64_t>(state_ >> 8) % (12 * kMs));
  }

 private:
  uint32_t state_;
};

std::vector<std::vector<uint8_t>> pictures(const rt::HeadlessHost& host) {
  std::vector<std::vector<uint8_t>> out;
  for (const auto& f : host.frames())
    if (out.empty() || out.back() != f.frame) out.push_back(f.frame);
  return out;
}

std::string read_all(std::FILE* f) {
  std::rewind(f);
  std::string text;
  char buf[4096];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
    text.append(buf, n);
  return text;
}

rt::StartOptions fonts() {
  rt::StartOptions o;
  o.font_folder = SF_FONT_DIR;
  return o;
}

// A teacher's lesson by time on a jittery clock: the start, "no" at the question,
// Enters at odd moments of the measurement (one in a pause of the pace's change),
// the guide lines, then the end.
std::string record_lesson(rt::HeadlessHost& teacher) {
  teacher.keep_frames = true;
  const int64_t t0 = 700 * kMs;
  teacher.press_at(t0, ' ');
  teacher.press_at(t0 + 4500 * kMs, 'n');
  teacher.press_at(t0 + 6100 * kMs, 13);  // the table starts
  for (int64_t at : {1700, 3350, 3400, 7900, 12050, 19990})
    teacher.press_at(t0 + 6100 * kMs + at * kMs, 13);
  teacher.press_at(t0 + 30000 * kMs, '5');
  teacher.press_at(t0 + 31000 * kMs, '1');
  std::FILE* log = std::tmpfile();
  rt::LessonOptions lesson;
  lesson.record.reset(log, [](std::FILE* f) { std::fclose(f); });
  lesson.record_name = "lesson.log";
  bool paced = false;
  teacher.on_poll = [&] {
    if (!paced && teacher.now_ns() > t0 + 9000 * kMs) {
      teacher.set_pace(2);
      paced = true;
    }
  };
  EXPECT_EQ(rt::run_demonstration(teacher, fonts(), lesson), 0);
  return read_all(log);
}

}  // namespace

TEST(LessonLog, APlayedLessonShowsTheRecordedPicturesAtAnyPace) {
  JitteryHost teacher(7);
  const std::string text = record_lesson(teacher);
  rt::Lesson lesson;
  rt::LessonError error;
  ASSERT_TRUE(rt::parse_lesson(text, lesson, error)) << text;
  EXPECT_EQ(lesson.end, rt::Lesson::End::kEnd);
  EXPECT_LT(text.size(), 600u) << text;  // a whole lesson in a few hundred bytes
  const auto recorded = pictures(teacher);
  ASSERT_GT(recorded.size(), 40u);
  for (double pace : {0.25, 1.0, 2.0}) {
    SCOPED_TRACE(pace);
    JitteryHost pupil(static_cast<uint32_t>(pace * 1000) + 3);
    pupil.keep_frames = true;
    pupil.set_pace(pace);
    // A pupil's own keys do nothing to a played lesson.
    pupil.press_at(1000 * kMs, 13);
    pupil.press_at(5300 * kMs, 'y');
    rt::LessonOptions play;
    play.replay = std::make_shared<rt::Lesson>(lesson);
    EXPECT_EQ(rt::run_demonstration(pupil, fonts(), play), 0);
    EXPECT_TRUE(pictures(pupil) == recorded);
    EXPECT_TRUE(pupil.told().empty());  // the same version and glyphs: nothing to say
  }
  // Cut short before its last key (the power went): it plays on to the wait for that
  // key, the closing menu with its guide lines, and stops there.
  rt::Lesson cut = lesson;
  cut.events.pop_back();
  cut.end = rt::Lesson::End::kCut;
  rt::HeadlessHost pupil;
  pupil.keep_frames = true;
  rt::LessonOptions play;
  play.replay = std::make_shared<rt::Lesson>(cut);
  play.stay_at_end = false;
  EXPECT_EQ(rt::run_demonstration(pupil, fonts(), play), 0);
  EXPECT_TRUE(pictures(pupil) == recorded);
}

// A log closed before the lesson's end stops there: played by a tool, the program
// ends at that pass with the picture shown then.
TEST(LessonLog, ALogClosedEarlyStopsWhereItWasClosed) {
  rt::HeadlessHost teacher;
  teacher.keep_frames = true;
  teacher.press_at(300 * kMs, ' ');
  uint64_t closed_at = 0;
  teacher.on_poll = [&] {
    if (teacher.now_ns() > 2000 * kMs && closed_at == 0) {
      closed_at = rt::pass_count();
      teacher.request_quit();
    }
  };
  std::FILE* log = std::tmpfile();
  rt::LessonOptions rec;
  rec.record.reset(log, [](std::FILE* f) { std::fclose(f); });
  EXPECT_EQ(rt::run_demonstration(teacher, fonts(), rec), 0);
  const std::string text = read_all(log);
  EXPECT_NE(text.find("\nquit " + std::to_string(closed_at) + "\n"), std::string::npos) << text;
  rt::Lesson lesson;
  rt::LessonError error;
  ASSERT_TRUE(rt::parse_lesson(text, lesson, error));
  rt::HeadlessHost pupil;
  pupil.keep_frames = true;
  rt::LessonOptions play;
  play.replay = std::make_shared<rt::Lesson>(lesson);
  play.stay_at_end = false;
  uint64_t ended_at = 0;
  pupil.on_poll = [&] { ended_at = rt::pass_count(); };
  EXPECT_EQ(rt::run_demonstration(pupil, fonts(), play), 0);
  EXPECT_EQ(ended_at, closed_at);
  EXPECT_TRUE(pictures(pupil) == pictures(teacher));
}

// A log from another version is played, with a note that it may differ.
TEST(LessonLog, ALogOfAnotherVersionIsPlayedWithANote) {
  rt::Lesson lesson;
  lesson.program = "0.9.0";
  lesson.end = rt::Lesson::End::kQuit;
  lesson.end_pass = 500000;
  rt::HeadlessHost pupil;
  rt::LessonOptions play;
  play.replay = std::make_shared<rt::Lesson>(lesson);
  play.stay_at_end = false;
  EXPECT_EQ(rt::run_demonstration(pupil, fonts(), play), 0);
  ASSERT_EQ(pupil.told().size(), 1u);
  EXPECT_NE(pupil.told()[0].find("0.9.0"), std::string::npos);
}

TEST(LessonLog, ADamagedLogSaysWhichLineAndWhy) {
  const std::string head = "similar-figures lesson 1\nprogram 1.0.0\nglyphs 00000000000000ff\n";
  const struct {
    const char* what;
    std::string text;
    int line;
    rt::Msg why;
  } kCases[] = {
      {"empty", "", 1, rt::Msg::kLessonNotALog},
      {"another file", "\x89PNG\r\n", 1, rt::Msg::kLessonNotALog},
      {"a later format", "similar-figures lesson 2\n", 1, rt::Msg::kLessonNewerFormat},
      {"the header cut", "similar-figures lesson 1\nprogram 1.0.0\n", 3, rt::Msg::kLessonExpected},
      {"the header out of order", "similar-figures lesson 1\nglyphs 00000000000000ff\n", 2,
       rt::Msg::kLessonExpected},
      {"a control character in the version",
       "similar-figures lesson 1\nprogram 00\r\r\nglyphs 00000000000000ff\npace 1\n", 2,
       rt::Msg::kLessonBadValue},
      {"a bad digest", "similar-figures lesson 1\nprogram 1\nglyphs xyz\n", 3,
       rt::Msg::kLessonBadValue},
      {"an unknown pace", head + "pace 3\n", 4, rt::Msg::kLessonBadValue},
      {"an unknown event", head + "pace 1\nkey 10 13\nclick 20 13\n", 6,
       rt::Msg::kLessonUnknownEvent},
      {"a word missing", head + "pace 1\nkey 10\n", 5, rt::Msg::kLessonUnknownEvent},
      {"a code out of range", head + "pace 1\nkey 10 256\n", 5, rt::Msg::kLessonBadValue},
      {"a pass too large", head + "pace 1\nkey 99999999999999999999 1\n", 5,
       rt::Msg::kLessonBadValue},
      {"a sign", head + "pace 1\nkey -5 13\n", 5, rt::Msg::kLessonBadValue},
      {"backwards", head + "pace 1\nkey 10 13\npress 9 13\n", 6, rt::Msg::kLessonBackwards},
      {"after the end", head + "pace 1\nend 10\nkey 11 13\n", 6, rt::Msg::kLessonAfterEnd},
      {"a blank line", head + "pace 1\n\nkey 11 13\n", 5, rt::Msg::kLessonUnknownEvent},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    rt::Lesson lesson;
    rt::LessonError error;
    EXPECT_FALSE(rt::parse_lesson(c.text, lesson, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.why, c.why);
  }
  // Written with carriage returns, as an editor on Windows keeps it: the same log.
  rt::Lesson lesson;
  rt::LessonError error;
  ASSERT_TRUE(rt::parse_lesson(
      "similar-figures lesson 1\r\nprogram 1.0.0\r\nglyphs 00000000000000ff\r\npace 0.5\r\n"
      "key 10 13\r\npress 12 13\r\npace 30 2\r\nquit 40\r\n",
      lesson, error));
  EXPECT_EQ(lesson.pace, 0.5);
  EXPECT_EQ(lesson.events, (std::vector<rt::LessonEvent>{{rt::LessonEvent::kKey, 10, 13, 1},
                                                         {rt::LessonEvent::kPress, 12, 13, 1},
                                                         {rt::LessonEvent::kPace, 30, 0, 2}}));
  EXPECT_EQ(lesson.end, rt::Lesson::End::kQuit);
  EXPECT_EQ(lesson.end_pass, 40u);
  // What the writer writes, the reader reads back.
  std::string text = rt::lesson_header("1.0.0", 0x1234, 1);
  for (const auto& e : lesson.events)
    text += rt::lesson_line(e);
  text += rt::lesson_end_line(rt::Lesson::End::kQuit, 40);
  rt::Lesson again;
  ASSERT_TRUE(rt::parse_lesson(text, again, error));
  EXPECT_EQ(again.events, lesson.events);
  EXPECT_EQ(again.glyphs, 0x1234u);
  // The error said names the file and the line.
  const std::string said = rt::lesson_error_text("a.log", {6, rt::Msg::kLessonBackwards, {}});
  EXPECT_NE(said.find("a.log"), std::string::npos);
  EXPECT_NE(said.find('6'), std::string::npos);
}
