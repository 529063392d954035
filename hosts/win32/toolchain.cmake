# Cross build for 64-bit Windows with Debian's mingw-w64, win32 thread model
# (package g++-mingw-w64-x86-64-win32). scripts/build-windows uses it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_triple x86_64-w64-mingw32)
# The win32 thread model: the program has one thread and uses no std::thread, and
# its libstdc++ and libgcc then take Windows's own locks and thread-local storage,
# not winpthread, which would bring in the thread-suspending and process-opening
# imports that virus scanners look for.
set(CMAKE_C_COMPILER ${_triple}-gcc-win32)
set(CMAKE_CXX_COMPILER ${_triple}-g++-win32)
set(CMAKE_RC_COMPILER ${_triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# One .exe with no DLL beside it: libgcc and libstdc++ linked in. The same file
# from every build of the same sources: no time of linking in its header, and no
# folder of the build in it (the build folder, inside the source one, last: the
# last prefix given is the first tried).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")
set(_prefix_maps "-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build")
set(CMAKE_C_FLAGS_INIT "${_prefix_maps}")
set(CMAKE_CXX_FLAGS_INIT "${_prefix_maps}")
