# Fails the configuration when a unit of src/ includes a header of a unit above it.
#
# zelpa_check_unit_order(<root> <unit>...) takes the units from the bottom up; each unit
# is a folder under <root>. A source or header of a unit may include headers of its own
# unit and of the units listed before it, never of one listed after it, so the units can
# never include each other in a cycle.
# The units of src/, from the bottom up.
set(ZELPA_UNIT_ORDER platform store templates colours exchange notes arrange desk dialogs app)

function(zelpa_check_unit_order root)
  set(units ${ARGN})
  set(problems "")
  set(position 0)
  foreach(unit IN LISTS units)
    list(SUBLIST units 0 ${position} below)
    list(JOIN below ", " allowed)
    if(NOT allowed)
      set(allowed "no other unit")
    endif()
    math(EXPR position "${position} + 1")
    set(above "")
    list(LENGTH units count)
    if(position LESS count)
      list(SUBLIST units ${position} -1 above)
    endif()
    file(GLOB_RECURSE files
         "${root}/${unit}/*.h" "${root}/${unit}/*.cpp")
    foreach(file IN LISTS files)
      # Every form of include counts: "unit/x.h", <unit/x.h>, and a path relative to the
      # including file ("../unit/x.h"), which is taken to the unit it lands in.
      file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
      get_filename_component(directory "${file}" DIRECTORY)
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1"
               included "${line}")
        if(included MATCHES "^\\.\\.?/" OR EXISTS "${directory}/${included}")
          get_filename_component(resolved "${directory}/${included}" ABSOLUTE)
          file(RELATIVE_PATH included "${root}" "${resolved}")
        endif()
        string(REGEX REPLACE "/.*$" "" target "${included}")
        if(target IN_LIST above)
          file(RELATIVE_PATH shown "${root}" "${file}")
          string(STRIP "${line}" line)
          list(APPEND problems "  ${shown}: ${line} (${unit} may include only ${allowed})")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(problems)
    list(JOIN problems "\n" text)
    list(JOIN units ", " order)
    message(FATAL_ERROR "A unit includes a header of a unit above it:\n${text}\n"
                        "The units from the bottom up: ${order}")
  endif()
endfunction()
