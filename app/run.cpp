/*
 * Builds the chain of hosts for one run. run_lesson() may put a player or a recorder in front of
 * the real host, and run_on() may put a ProbeHost in front of that, so calls from the run pass the
 * probe first. Each layer also wraps start.on_ready to set itself up once the Runtime exists.
 */
#include "app/run.h"

#include <cstdlib>

#include "app/lesson_player.h"
#include "app/lesson_recorder.h"
#include "demo/globals.h"
#include "demo/texts.h"
#ifdef SF_PROBE
#include "app/probe_host.h"
#endif

namespace rt {

namespace {

int run_on(Host& host, const Program& program, StartOptions start);

// The lesson recorded or played between the run and the host.
int run_lesson(Host& host, const Program& program, StartOptions start, const LessonOptions& l) {
  // A generic lambda, since HostRelay has no start() of its own. The relay starts before the
  // caller's on_ready; it is held by reference, so it must live until the run is over.
  const auto with_start = [&start](auto& relay) {
    auto ready = start.on_ready;
    start.on_ready = [&relay, ready](Runtime& r) {
      relay.start(r);
      if (ready) ready(r);
    };
  };
  if (l.replay) {
    LessonPlayer player(host, *l.replay, l.stay_at_end);
    with_start(player);
    return run_on(player, program, start);
  }
  if (l.record || l.record_to) {
    LessonRecorder recorder(host, l.record ? LessonRecorder::to_file(l.record.get()) : l.record_to,
                            l.record_name);
    with_start(recorder);
    // finish() needs the run to be over: it writes the end line, without which the log reads as
    // cut short.
    const int code = run_on(recorder, program, start);
    recorder.finish(code);
    return code;
  }
  return run_on(host, program, start);
}

int run_on(Host& host, const Program& program, StartOptions start) {
#ifdef SF_PROBE
  const char* probe = std::getenv("SIMILAR_FIGURES_PROBE");
  if (probe && *probe) {
    ProbeHost recorder(host, probe);
    // `ready` already holds the lesson's wrapper, if there is one, so the line observer is
    // attached before the relay starts.
    auto ready = start.on_ready;
    start.on_ready = [&recorder, ready](Runtime& r) {
      r.on_line = [&recorder](int32_t line) { recorder.on_line(line); };
      if (ready) ready(r);
    };
    return run_program(recorder, program, start);
  }
#endif
  return run_program(host, program, start);
}

}  // namespace

int run_demonstration(Host& host, StartOptions start, const LessonOptions& lesson) {
  const Program program{demo::kTitle.bytes, $BAS_MAIN};
  return run_lesson(host, program, std::move(start), lesson);
}

}  // namespace rt
