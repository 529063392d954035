# Writes the page: TEMPLATE with PAGE_JS and PROGRAM_JS in place of its two marks.
#   cmake -DTEMPLATE=page.html -DPAGE_JS=page.js -DPROGRAM_JS=similar-figures.js
#         -DOUT=similar-figures.html -P make_page.cmake
cmake_minimum_required(VERSION 3.25)  # "@PAGE_JS@" is text, not a variable
file(READ ${TEMPLATE} page)
file(READ ${PAGE_JS} page_js)
file(READ ${PROGRAM_JS} program_js)
foreach(script page_js program_js)
  # Inside <script>, "</script" would end the script early.
  string(TOLOWER "${${script}}" lower)
  string(FIND "${lower}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${script} holds \"</script\" at ${at}: it cannot go inside the page")
  endif()
endforeach()
foreach(mark PAGE_JS PROGRAM_JS)
  string(FIND "${page}" "@${mark}@" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} has no @${mark}@")
  endif()
endforeach()
string(REPLACE "@PAGE_JS@" "${page_js}" page "${page}")
string(REPLACE "@PROGRAM_JS@" "${program_js}" page "${page}")
file(WRITE ${OUT} "${page}")
