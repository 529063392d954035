# fill_marks(TEXT WHAT MARK VALUE_VAR [MARK VALUE_VAR ...]): in the variable TEXT,
# each @MARK@ replaced, in the order given, by the value of the variable VALUE_VAR
# (named, not passed: the values hold semicolons). A mark that the text lacks stops
# the build, naming WHAT.
function(fill_marks text what)
  set(pairs ${ARGN})
  list(LENGTH pairs n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    list(GET pairs ${i} mark)
    string(FIND "${${text}}" "@${mark}@" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${what} has no @${mark}@")
    endif()
  endforeach()
  set(filled "${${text}}")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR v "${i} + 1")
    list(GET pairs ${i} mark)
    list(GET pairs ${v} value)
    string(REPLACE "@${mark}@" "${${value}}" filled "${filled}")
  endforeach()
  set(${text} "${filled}" PARENT_SCOPE)
endfunction()
