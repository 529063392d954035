# The page for browsers (emscripten): the web host, the page, the site. The page's
# keys are built everywhere: the native unit suite tests them too.
add_library(sf_web_keys STATIC ${CMAKE_CURRENT_LIST_DIR}/dom_keys.cpp)
target_link_libraries(sf_web_keys PUBLIC sf_runtime)

if(NOT EMSCRIPTEN)
  return()
endif()

add_library(sf_host_web STATIC ${CMAKE_CURRENT_LIST_DIR}/web_host.cpp)
target_link_libraries(sf_host_web PUBLIC sf_web_keys sf_host_kit)

# A page: one program as one script with its wasm inside (SINGLE_FILE), since
# browsers load no separate file from file://, pasted into page.html with the page's
# script (page/).
# Asyncify lets the pass clock's sleeps hand the thread back to the browser;
# page_wait is the import that sleeps.
set(SF_WEB_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")
# The page carries the fonts' glyphs, so their notice goes with it, beside the licence.
set(SF_NOTICES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/packaging/fonts-notice.txt
  CACHE INTERNAL "")
# The share view's QR code library, bundled at build time; scripts/install-deps puts it
# there from hosts/web/npm's lock file.
set(SF_QR_JS ${SF_WEB_DIR}/npm/node_modules/qrcode-generator/dist/qrcode.js CACHE INTERNAL "")
if(NOT EXISTS ${SF_QR_JS})
  message(FATAL_ERROR "${SF_QR_JS} is missing: run scripts/install-deps package")
endif()
# What the page is written with that the program defines (the screen's size, the
# palette, the title): printed by the native build's sf_page_values, which
# scripts/build-web names. Read again whenever the tool is built anew; the file is
# rewritten only when its text changes, so that the pages are written again only then.
set(SF_PAGE_VALUES "" CACHE FILEPATH "sf_page_values of a native build, for the page's screen, palette and title")
if(NOT SF_PAGE_VALUES)
  message(FATAL_ERROR "SF_PAGE_VALUES is not set: scripts/build-web names the native build's sf_page_values")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SF_PAGE_VALUES})
execute_process(COMMAND ${SF_PAGE_VALUES} OUTPUT_VARIABLE _sf_page_values RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "${SF_PAGE_VALUES} failed: ${_status}")
endif()
set(SF_PAGE_VALUES_FILE ${CMAKE_BINARY_DIR}/page_values.cmake CACHE INTERNAL "")
set(_old_values "")
if(EXISTS ${SF_PAGE_VALUES_FILE})
  file(READ ${SF_PAGE_VALUES_FILE} _old_values)
endif()
if(NOT _old_values STREQUAL _sf_page_values)
  file(WRITE ${SF_PAGE_VALUES_FILE} "${_sf_page_values}")
endif()
# Gone from the scope: FindPython, which GoogleTest's build runs in it later, reads a
# variable of that name and took this text for the interpreter's properties.
unset(_values)
unset(_old_values)

# The page's script: its start, and the parts that go into it, in this order.
set(SF_PAGE_START ${SF_WEB_DIR}/page/start.js CACHE INTERNAL "")
set(_parts picture layout said keys pointer site bar share lesson)
list(TRANSFORM _parts PREPEND ${SF_WEB_DIR}/page/)
list(TRANSFORM _parts APPEND .js)
set(SF_PAGE_PARTS ${_parts} CACHE INTERNAL "")

# sf_web_page(TARGET OUTPUT [HEAD]): HEAD, lines for the page's head.
function(sf_web_page target output)
  set(head ${ARGN})
  set_target_properties(${target} PROPERTIES SUFFIX .js)
  target_link_libraries(${target} PRIVATE sf_host_web)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sMODULARIZE=1
    -sEXPORT_NAME=createSimilarFigures
    -sSINGLE_FILE=1
    -sASYNCIFY=1
    -sASYNCIFY_IMPORTS=[page_wait]
    -sASYNCIFY_STACK_SIZE=65536
    -sINITIAL_MEMORY=16777216
    # The picture in device pixels, up to a whole 4K screen's.
    -sALLOW_MEMORY_GROWTH=1
    -sFILESYSTEM=0)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${SF_WEB_DIR}/page.html -DPAGE_START=${SF_PAGE_START}
      "-DPAGE_PARTS=${SF_PAGE_PARTS}" -DQR_JS=${SF_QR_JS} -DPROGRAM_JS=$<TARGET_FILE:${target}>
      "-DNOTICES=${SF_NOTICES}"
      -DVALUES=${SF_PAGE_VALUES_FILE} -DHEAD=${head} -DOUT=${output} -P ${SF_WEB_DIR}/make_page.cmake
    DEPENDS ${target} ${SF_WEB_DIR}/page.html ${SF_PAGE_START} ${SF_PAGE_PARTS}
      ${SF_WEB_DIR}/make_page.cmake
      ${SF_WEB_DIR}/fill_marks.cmake ${SF_PAGE_VALUES_FILE} ${SF_QR_JS} ${SF_NOTICES} ${head}
    COMMENT "Writing ${output}" VERBATIM)
  get_filename_component(name ${output} NAME_WE)
  add_custom_target(${target}_${name} ALL DEPENDS ${output})
endfunction()

add_executable(sf_web_program ${SF_WEB_DIR}/main.cpp ${SF_WEB_DIR}/web_lesson.cpp)
set_target_properties(sf_web_program PROPERTIES OUTPUT_NAME similar-figures)
target_link_libraries(sf_web_program PRIVATE sf_app)
set(SF_WEB_PAGE ${CMAKE_BINARY_DIR}/similar-figures.html CACHE INTERNAL "")
sf_web_page(sf_web_program ${SF_WEB_PAGE})

# The site: the same page with the manifest, the home screen's icons and the service
# worker's registration (hosts/web/site/head.html), and those files beside it. The
# icons are drawn by the native build's sf_make_icons; scripts/build-web names it.
set(SF_MAKE_ICONS "" CACHE FILEPATH "sf_make_icons of a native build, for the site's icons")
if(SF_MAKE_ICONS)
  set(_site_page ${CMAKE_BINARY_DIR}/site-index.html)
  sf_web_page(sf_web_program ${_site_page} ${SF_WEB_DIR}/site/head.html)
  set(_icons ${CMAKE_BINARY_DIR}/site-icons)
  set(_icon_names icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)
  list(TRANSFORM _icon_names PREPEND ${_icons}/ OUTPUT_VARIABLE _icon_files)
  add_custom_command(OUTPUT ${_icon_files}
    COMMAND ${SF_MAKE_ICONS} --web ${_icons}
    DEPENDS ${SF_MAKE_ICONS} COMMENT "Drawing the site's icons" VERBATIM)
  set(SF_SITE ${CMAKE_BINARY_DIR}/site CACHE INTERNAL "")
  set(_site_files index.html manifest.webmanifest sw.js ${_icon_names})
  list(TRANSFORM _site_files PREPEND ${SF_SITE}/ OUTPUT_VARIABLE _site_outputs)
  add_custom_command(OUTPUT ${_site_outputs}
    COMMAND ${CMAKE_COMMAND} -DPAGE=${_site_page} -DSITE_DIR=${SF_WEB_DIR}/site -DICONS=${_icons}
      -DVALUES=${SF_PAGE_VALUES_FILE} -DOUT=${SF_SITE} -P ${SF_WEB_DIR}/make_site.cmake
    DEPENDS ${_site_page} ${_icon_files} ${SF_WEB_DIR}/make_site.cmake ${SF_WEB_DIR}/fill_marks.cmake
      ${SF_PAGE_VALUES_FILE}
      ${SF_WEB_DIR}/site/manifest.webmanifest ${SF_WEB_DIR}/site/sw.js
    COMMENT "Writing the site, ${SF_SITE}" VERBATIM)
  add_custom_target(sf_web_site ALL DEPENDS ${_site_outputs})
endif()
