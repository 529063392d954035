# What the Linux programs share (the window and the shots tool): PNG files, the
# hardware-fault message, the standard streams, the saved picture.
if(CMAKE_CROSSCOMPILING)
  return()
endif()
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
add_library(sf_linux STATIC
  ${CMAKE_CURRENT_LIST_DIR}/png.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fault_signals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/standard_streams.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saved_picture.cpp)
target_link_libraries(sf_linux PUBLIC sf_host_kit PkgConfig::PNG)
