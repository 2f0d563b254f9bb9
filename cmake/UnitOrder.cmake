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
      file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*$" "\\1" target "${line}")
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
