# The Windows build (hosts/win32/toolchain.cmake): the Win32 host, the program
# with its icon, manifest and version, and the unit suite run under Wine.
if(NOT WIN32)
  return()
endif()
# A build folder made before the toolchain took the win32 thread model keeps the
# compiler it found then.
if(NOT CMAKE_CXX_COMPILER MATCHES "-win32$")
  message(FATAL_ERROR "${CMAKE_BINARY_DIR} builds with ${CMAKE_CXX_COMPILER}, not the "
    "win32 thread model of hosts/win32/toolchain.cmake: remove the folder and configure again")
endif()
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The tests run under Wine, in a prefix of this build's own that the first test
# makes; without a display, which no unit test needs (a Wine server started
# without one would keep a display-less desktop for later windows).
find_program(SF_WINE wine)
if(SF_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
    env -u DISPLAY ${CMAKE_SOURCE_DIR}/scripts/wine-test ${CMAKE_BINARY_DIR}/wine-prefix)
  # Listing the tests runs the test program: at test time, not in the build.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()

set(_win32_defs UNICODE _UNICODE NOMINMAX WINVER=0x0A00 _WIN32_WINNT=0x0A00)

add_library(sf_host_win32 STATIC
  hosts/win32/message_fiber.cpp
  hosts/win32/saved_picture.cpp
  hosts/win32/wide.cpp
  hosts/win32/win32_host.cpp
  hosts/win32/win32_keys.cpp
  hosts/win32/win32_png.cpp
  hosts/win32/win32_startup.cpp)
target_compile_definitions(sf_host_win32 PUBLIC ${_win32_defs})
target_link_libraries(sf_host_win32 PUBLIC sf_host_kit imm32 ole32 windowscodecs shell32 uuid)

# The icon, drawn from the figure; the resource script with the version.
set(SF_ICON_FILE ${CMAKE_BINARY_DIR}/similar-figures.ico)
# The manifest names the program's version, the project's.
set(SF_MANIFEST_FILE ${CMAKE_BINARY_DIR}/similar-figures.manifest)
configure_file(hosts/win32/similar-figures.manifest.in ${SF_MANIFEST_FILE} @ONLY)
add_custom_command(OUTPUT ${SF_ICON_FILE}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/make_icon.py ${SF_ICON_FILE}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_icon.py COMMENT "Drawing the icon")
set(SF_LICENSE_FILE ${CMAKE_SOURCE_DIR}/LICENSE)
set(SF_FONTS_NOTICE_FILE ${CMAKE_SOURCE_DIR}/packaging/fonts-notice.txt)
configure_file(hosts/win32/similar-figures.rc.in ${CMAKE_BINARY_DIR}/similar-figures.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/similar-figures.rc PROPERTIES
  OBJECT_DEPENDS "${SF_ICON_FILE};${SF_MANIFEST_FILE};${SF_LICENSE_FILE};${SF_FONTS_NOTICE_FILE}")

# A GUI program (no console window), one file with everything linked in.
# SF_PROBE (default: as SF_BENCH) puts in the pace benchmark's recorder, which
# bench/win32-pace reads (SIMILAR_FIGURES_PROBE); the file that is handed out is
# built without it: -DSF_TESTS=OFF -DSF_BENCH=OFF -DSF_PROBE=OFF.
# START_HOOK: the source of rt::prepare_start (hosts/win32/start_hook.h).
function(sf_windows_program name start_hook)
  add_executable(${name} WIN32 hosts/win32/main.cpp ${start_hook}
    ${CMAKE_BINARY_DIR}/similar-figures.rc)
  target_link_libraries(${name} PRIVATE sf_host_win32 sf_app)
  # No symbols in the file that is handed out.
  target_link_options(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-s>)
endfunction()
sf_windows_program(similar-figures hosts/win32/no_start_hook.cpp)
if(SF_TESTS)
  # The same program with a fault to raise on purpose, for the fatal message box.
  sf_windows_program(similar-figures-faulty tests/win32/fault_on_purpose.cpp)
endif()
