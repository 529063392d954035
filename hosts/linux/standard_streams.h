// The three standard descriptors, made safe before anything else opens a file.
#pragma once

namespace rt {

// A program started with stdin, stdout or stderr closed (`prog >&-`) would hand
// that number to the next file it opens, the X connection say, and its next
// printf would write into it. Each closed one is opened on /dev/null instead.
// SIGPIPE is ignored: a reader that went away (`prog | true`) makes a write fail
// with EPIPE rather than end the program.
void guard_standard_streams();

}  // namespace rt
