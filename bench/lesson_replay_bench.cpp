// A whole lesson played from its log without a window, as the shots tool plays one:
// the headless host's virtual clock, so what is measured is the program's own work
// (the passes, the drawing, the log's events), from the start-up to the lesson's end.
// bench/lesson.log is a lesson recorded in the Linux window: the growth twice, the
// table with five Enters, the guide lines, the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "app/font_folder.h"
#include "app/lesson_log.h"
#include "app/lesson_options.h"
#include "app/lesson_player.h"
#include "demo/globals.h"
#include "demo/lines.h"
#include "demo/texts.h"
#include "hosts/headless/headless_host.h"
#include "runtime/startup.h"

namespace {

std::string log_text() {
  std::string text;
  if (std::FILE* f = std::fopen(SF_LESSON_LOG, "rb")) {
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
      text.append(buf, n);
    std::fclose(f);
  }
  return text;
}

void BM_ReadLessonLog(benchmark::State& state) {
  const std::string text = log_text();
  for (auto _ : state) {
    rt::Lesson lesson;
    rt::LessonError error;
    if (!rt::parse_lesson(text, lesson, error)) state.SkipWithError("bench/lesson.log: no log");
    benchmark::DoNotOptimize(lesson);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadLessonLog);

void BM_ReplayWholeLesson(benchmark::State& state) {
  rt::Lesson lesson;
  std::string error;
  if (!rt::read_lesson_file(SF_LESSON_LOG, lesson, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  int64_t presents = 0, virtual_ns = 0;
  for (auto _ : state) {
    rt::HeadlessHost host;
    host.on_present = [&presents](const rt::Screen&) { ++presents; };
    rt::LessonPlayer player(host, lesson, false);
    rt::StartOptions o;
    o.font_folder = rt::font_folder();
    o.on_ready = [&player](rt::Runtime& r) { player.start(r); };
    if (rt::run_program(player, {demo::kTitle.bytes, $BAS_MAIN}, o) != 0)
      state.SkipWithError("the lesson did not end with the program's end");
    virtual_ns = host.now_ns();
  }
  state.counters["presents"] =
      benchmark::Counter(static_cast<double>(presents), benchmark::Counter::kAvgIterations);
  state.counters["lesson_s"] = static_cast<double>(virtual_ns) / 1e9;
  state.counters["events"] = static_cast<double>(lesson.events.size());
}
BENCHMARK(BM_ReplayWholeLesson)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
