# The Linux window: SDL2 for the window and its events, Xlib for what SDL does not
# give (the window manager's fitting, the canvas, the keys); the program
# similar-figures. Off with -DSF_WINDOW=OFF.
if(NOT SF_WINDOW)
  return()
endif()
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
set(_dir ${CMAKE_CURRENT_LIST_DIR})
add_library(sf_host_sdl STATIC ${_dir}/sdl_host.cpp ${_dir}/sdl_keys.cpp ${_dir}/x11_errors.cpp
  ${_dir}/held_keys.cpp ${_dir}/x11_window.cpp ${_dir}/x11_canvas.cpp ${_dir}/x11_keys.cpp
  ${_dir}/message_box.cpp ${_dir}/xsettings.cpp)
target_link_libraries(sf_host_sdl PUBLIC sf_linux sf_message_font PkgConfig::SDL2 PkgConfig::X11)

add_executable(similar-figures ${_dir}/main.cpp)
target_link_libraries(similar-figures PRIVATE sf_host_sdl sf_app)

if(SF_FUZZ)
  # The window's keys: SDL's key events through the key rules.
  add_executable(fuzz_keys ${CMAKE_SOURCE_DIR}/fuzz/keys_fuzz.cpp)
  target_link_libraries(fuzz_keys PRIVATE sf_host_sdl)
  sf_fuzz_target(fuzz_keys)
  # The desktop's settings, as another X client publishes them.
  add_executable(fuzz_xsettings ${CMAKE_SOURCE_DIR}/fuzz/xsettings_fuzz.cpp)
  target_link_libraries(fuzz_xsettings PRIVATE sf_host_sdl)
  sf_fuzz_target(fuzz_xsettings)
endif()
