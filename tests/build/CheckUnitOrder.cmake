cmake_minimum_required(VERSION 3.25)
# Runs the unit-order check outside a configuration: on the sources as they are, which
# must pass, and on a copy of two units with an upward include planted, which must fail.
#   cmake -DSOURCE_DIR=<src> -DWORK_DIR=<scratch> -P CheckUnitOrder.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/UnitOrder.cmake)

# The sources as they are.
zelpa_check_unit_order(${SOURCE_DIR} ${ZELPA_UNIT_ORDER})

# A planted upward include: a store header that includes a note-window header.
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/store/Row.h "#pragma once\n#include \"platform/ui/Types.h\"\n")
file(WRITE ${WORK_DIR}/notes/Window.h "#pragma once\n#include \"store/Row.h\"\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DPLANTED=${WORK_DIR}
          -P ${CMAKE_CURRENT_LIST_DIR}/CheckPlanted.cmake
  RESULT_VARIABLE clean_result OUTPUT_QUIET ERROR_VARIABLE clean_output)
if(NOT clean_result EQUAL 0)
  message(FATAL_ERROR "the check refused a downward include:\n${clean_output}")
endif()
# Each form of an upward include is refused and named.
foreach(form IN ITEMS "\"notes/Window.h\"" "<notes/Window.h>" "\"../notes/Window.h\""
                      "\"./../notes/Window.h\"")
  file(WRITE ${WORK_DIR}/store/Row.h
       "#pragma once\n#include \"platform/ui/Types.h\"\n#include ${form}\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DPLANTED=${WORK_DIR}
            -P ${CMAKE_CURRENT_LIST_DIR}/CheckPlanted.cmake
    RESULT_VARIABLE planted_result OUTPUT_QUIET ERROR_VARIABLE planted_output)
  if(planted_result EQUAL 0)
    message(FATAL_ERROR "the check let a store header include a note-window header as ${form}")
  endif()
  string(FIND "${planted_output}" "store/Row.h: #include ${form}" named)
  if(named EQUAL -1)
    message(FATAL_ERROR "the check failed without naming the upward include ${form}:\n${planted_output}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "the unit order holds, and a planted upward include is refused")
