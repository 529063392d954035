// The page's lesson: played from the log the page was opened with (its address, or
// a file the teacher opened or dropped), or else recorded as it goes, each line
// handed to the page, which offers the log to save.
#pragma once

#include "app/lesson_options.h"

namespace rt {

// What the page asks of this run. A log that is no log, or is damaged, is said on
// the page with its line, and the lesson then runs as usual, recorded.
LessonOptions page_lesson();

}  // namespace rt
