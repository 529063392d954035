# Writes the page: TEMPLATE with the page's script, QR_JS (the QR code library) and
# PROGRAM_JS in place of their marks, the NOTICES (the licence, the fonts' notice) in
# place of @NOTICE@, in a comment, and HEAD's lines (the site's, none for the one
# file) in place of @HEAD@. The script is PAGE_START with the PAGE_PARTS, one after
# the other in their order, in place of its @PARTS@. What the program defines comes
# from VALUES (what sf_page_values printed) in place of its mark: the title, the
# screen's size and palette, the page's texts, the numbers the script and the
# program exchange, the notes' times and the paces.
#   cmake -DTEMPLATE=page.html -DPAGE_START=page/start.js "-DPAGE_PARTS=page/a.js;page/b.js"
#         -DQR_JS=qrcode.js -DPROGRAM_JS=similar-figures.js
#         "-DNOTICES=LICENSE;fonts-notice.txt" -DVALUES=page_values.cmake
#         [-DHEAD=head.html] -DOUT=similar-figures.html -P make_page.cmake
cmake_minimum_required(VERSION 3.25)  # "@PAGE_JS@" is text, not a variable
include(${CMAKE_CURRENT_LIST_DIR}/fill_marks.cmake)
include(${VALUES})
file(READ ${TEMPLATE} page)
file(READ ${PAGE_START} page_js)
set(parts "")
foreach(file ${PAGE_PARTS})
  file(READ ${file} text)
  string(APPEND parts "${text}\n")
endforeach()
fill_marks(page_js "${PAGE_START}" PARTS parts)
fill_marks(page_js "the page's script" SCREEN_W SCREEN_W SCREEN_H SCREEN_H PALETTE PALETTE
  TEXTS_JA TEXTS_JA TEXTS_EN TEXTS_EN DOM_MODS DOM_MODS PAGE_KEYS PAGE_KEYS
  POINTER_TYPES POINTER_TYPES KEY_TEXT_BYTES KEY_TEXT_BYTES MOMENT_NOTE_MS MOMENT_NOTE_MS
  FAILURE_NOTE_MS FAILURE_NOTE_MS PACE_DEFAULT PACE_DEFAULT)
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
  HEAD head PACE_OPTIONS PACE_OPTIONS PAGE_JS page_js QR_JS qr_js PROGRAM_JS program_js)
file(WRITE ${OUT} "${page}")
