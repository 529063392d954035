# cmake -DCOMPILER=... -DSOURCE_DIR=... -DWORK=... -P forbidden_calls_test.cmake
#
# Each call that the runtime and the demonstration must not make compiles on its
# own, and fails to compile with runtime/forbidden_calls.h before it, as the build
# puts it before their sources; the start-up's exception lets stderr through and
# nothing else.
file(MAKE_DIRECTORY ${WORK})

# Name; the includes; the statement.
set(cases
  "environment|cstdlib|(void)std::getenv(\"HOME\")"
  "environment set|cstdlib|(void)setenv(\"A\", \"b\", 1)"
  "file|cstdio|(void)std::fopen(\"x\", \"r\")"
  "file stream|fstream|std::ifstream in(\"x\")"
  "standard output|cstdio|std::printf(\"x\")"
  "standard output stream|iostream|std::cout << 1"
  "stderr|cstdio|std::fprintf(stderr, \"x\")"
  "error stream|iostream|std::cerr << 1"
  "exit|cstdlib|std::exit(0)"
  "abort|cstdlib|std::abort()"
  "a signal to itself|csignal|(void)std::raise(SIGTERM)"
  "another program|cstdlib|(void)std::system(\"true\")"
  "random number|cstdlib|(void)std::rand()"
  "random seed|cstdlib|std::srand(1)")

function(compile name source definitions result)
  set(file ${WORK}/${name}.cpp)
  file(WRITE ${file} "${source}")
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only -I${SOURCE_DIR} ${definitions}
    ${file} RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  set(${result} ${status} PARENT_SCOPE)
endfunction()

set(header -include ${SOURCE_DIR}/runtime/forbidden_calls.h)
set(failures "")
set(n 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 include)
  list(GET parts 2 statement)
  math(EXPR n "${n} + 1")
  set(source "#include <${include}>\nint main() {\n  ${statement};\n}\n")
  compile(plain${n} "${source}" "" plain)
  compile(kept${n} "${source}" "${header}" kept)
  compile(startup${n} "${source}" "${header};-DSF_STARTUP_WRITES_STDERR" startup)
  if(NOT plain EQUAL 0)
    list(APPEND failures "${name}: does not compile even without the header")
  elseif(kept EQUAL 0)
    list(APPEND failures "${name}: compiles in the runtime")
  elseif(name MATCHES "^stderr" AND NOT startup EQUAL 0)
    list(APPEND failures "${name}: the start-up may write to stderr, but cannot")
  elseif(NOT name MATCHES "^stderr" AND startup EQUAL 0)
    list(APPEND failures "${name}: compiles in the start-up")
  endif()
endforeach()

# What the runtime does use still compiles with the header.
compile(allowed "#include <cstdio>\n#include <string>\nint main() {\n  char b[8];\n  std::snprintf(b, sizeof b, \"%d\", 1);\n  return std::string(b).size() == 1 ? 0 : 1;\n}\n" "${header}" allowed)
if(NOT allowed EQUAL 0)
  list(APPEND failures "snprintf into a buffer: refused with the header")
endif()

if(failures)
  list(JOIN failures "\n  " said)
  message(FATAL_ERROR "forbidden calls:\n  ${said}")
endif()
message(STATUS "${n} forbidden calls refused")
