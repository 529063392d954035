# The headless host: the frame in memory, for the tests, the tools and the pictures
# without a window. Every build has it.
add_library(sf_host_headless STATIC ${CMAKE_CURRENT_LIST_DIR}/headless_host.cpp)
target_link_libraries(sf_host_headless PUBLIC sf_host_kit)
