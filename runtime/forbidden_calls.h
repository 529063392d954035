// Included before every source of the runtime and the demonstration (the build
// puts it first): the calls that belong to a host or to the program's main become
// compile errors here. The runtime gets all it needs of the world through its
// Host; reading the environment, opening files, writing to the standard streams
// or ending the process behind the host's back would make the headless host, the
// page and the Windows window differ; a random number would make two runs of the
// same keys differ.
//
// The one exception, named by the build: the start-up (runtime/startup.cpp) says
// on stderr why the program could not start or could not go on, as every host
// needs (SF_STARTUP_WRITES_STDERR).
#pragma once

// Every standard header that the runtime and the demonstration use, first: the
// standard library names these calls itself (a `using std::atexit;` in one
// compiler's <stdlib.h>, say), and a header read after the poison would fail. A
// source that takes a new standard header adds it here.
#include <stdio.h>
#include <stdlib.h>

#include <array>
#include <cfenv>
#include <cmath>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The environment.
#pragma GCC poison getenv secure_getenv setenv unsetenv putenv
// Files.
#pragma GCC poison fopen freopen tmpfile tmpnam ifstream ofstream fstream filebuf
// The standard streams.
#pragma GCC poison printf vprintf puts putchar scanf getchar cout cin cerr clog wcout wcerr
#ifndef SF_STARTUP_WRITES_STDERR
#pragma GCC poison fprintf vfprintf fputs fputc putc fwrite
#endif
// Ending the process, or starting another.
#pragma GCC poison exit _Exit quick_exit atexit at_quick_exit system abort raise
// Chance: the lesson's frames follow from its keys and their passes alone.
#pragma GCC poison rand srand
