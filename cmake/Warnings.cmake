# Warnings for the project's own targets.
function(zelpa_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                                           -Wnon-virtual-dtor -Wold-style-cast -Wconversion)
  if(ZELPA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
