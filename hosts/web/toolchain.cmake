# The build for browsers: Debian's emscripten, with what every target needs.
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=hosts/web/toolchain.cmake \
#     -DSF_BAKED_GLYPHS=build/baked_glyphs.cpp
# scripts/build-web does all of it.

# Node runs the unit suite. Emscripten 3.1.6's output fetch()es its .wasm when
# fetch exists, which Node has from version 18 on, and a file path is no URL.
find_program(SF_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${SF_NODE};--no-experimental-fetch")

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# END is a C++ exception; without -fexceptions on every object and at the link, a
# throw aborts the page.
set(CMAKE_C_FLAGS_INIT "-fexceptions")
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")

# The stack the program and its tests need, set here rather than left to emcc's
# default (5 MB before 3.1.27, 64 KB since). Its name was TOTAL_STACK before 3.1.25.
if(EMSCRIPTEN_VERSION VERSION_LESS 3.1.25)
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -sTOTAL_STACK=5242880")
else()
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -sSTACK_SIZE=5242880")
endif()

# emcc's link step runs Node scripts that need Debian's acorn; a Node that is not
# Debian's own does not look in /usr/share/nodejs.
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
