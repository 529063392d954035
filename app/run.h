// The one run that every host's main calls, once the main has made its host (a
// window program after answer_command_line(), app/options.h): the demonstration.
#pragma once

#include "app/lesson_options.h"
#include "runtime/host.h"
#include "runtime/startup.h"

namespace rt {

// Runs the demonstration on `host` with the fonts of `start.font_folder` (none in a
// build that carries its fonts), and returns the exit code. In a build with the
// pace benchmark's recorder, a file named by SIMILAR_FIGURES_PROBE gets the record
// of the run's frames, keys and lines. `lesson`: the lesson recorded into its log as
// it goes, or played from one.
int run_demonstration(Host& host, StartOptions start = {}, const LessonOptions& lesson = {});

}  // namespace rt
