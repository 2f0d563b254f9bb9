# Warnings for the project's own targets.
function(zelpa_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                                           -Wnon-virtual-dtor -Wold-style-cast -Wconversion)
  # GCC's -Wconversion leaves sign changes out for C++; clang folds them in. One rule for
  # both compilers: sign changes are not warned about.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -Wno-sign-conversion)
  endif()
  if(ZELPA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
