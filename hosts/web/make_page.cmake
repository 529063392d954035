# Writes the page: TEMPLATE with PAGE_JS, QR_JS (the QR code library) and PROGRAM_JS
# in place of their marks, the NOTICES (the licence, the fonts' notice) in place of
# @NOTICE@, in a comment, and HEAD's lines (the site's, none for the one file) in
# place of @HEAD@. The program's title, screen size, palette and the page's texts
# come from VALUES (what sf_page_values printed) in place of @TITLE@, @SCREEN_W@,
# @SCREEN_H@, @PALETTE@, @TEXTS_JA@ and @TEXTS_EN@.
#   cmake -DTEMPLATE=page.html -DPAGE_JS=page.js -DQR_JS=qrcode.js
#         -DPROGRAM_JS=similar-figures.js "-DNOTICES=LICENSE;fonts-notice.txt"
#         -DVALUES=page_values.cmake [-DHEAD=head.html] -DOUT=similar-figures.html
#         -P make_page.cmake
cmake_minimum_required(VERSION 3.25)  # "@PAGE_JS@" is text, not a variable
include(${CMAKE_CURRENT_LIST_DIR}/fill_marks.cmake)
include(${VALUES})
file(READ ${TEMPLATE} page)
file(READ ${PAGE_JS} page_js)
fill_marks(page_js "${PAGE_JS}" SCREEN_W SCREEN_W SCREEN_H SCREEN_H PALETTE PALETTE
  TEXTS_JA TEXTS_JA TEXTS_EN TEXTS_EN)
file(READ ${PROGRAM_JS} program_js)
file(READ ${QR_JS} qr_js)
set(head "")
if(HEAD)
  file(READ ${HEAD} head)
  string(STRIP "${head}" head)
  fill_marks(head "${HEAD}" TITLE TITLE_HTML)
endif()
foreach(script page_js qr_js program_js)
  # Inside <script>, "</script" would end the script early.
  string(TOLOWER "${${script}}" lower)
  string(FIND "${lower}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${script} holds \"</script\" at ${at}: it cannot go inside the page")
  endif()
endforeach()
set(notice "")
foreach(file ${NOTICES})
  file(READ ${file} text)
  string(APPEND notice "${text}\n")
endforeach()
string(STRIP "${notice}" notice)
string(FIND "${notice}" "--" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the notices hold \"--\" at ${at}: they cannot go inside a comment")
endif()
fill_marks(page "${TEMPLATE}" TITLE TITLE_HTML SCREEN_W SCREEN_W SCREEN_H SCREEN_H NOTICE notice
  HEAD head PAGE_JS page_js QR_JS qr_js PROGRAM_JS program_js)
file(WRITE ${OUT} "${page}")
