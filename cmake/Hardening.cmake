# The hardening Debian builds its packages with: fortified C library calls, a strong
# stack protector, and every symbol bound at load time with the relocations read-only
# after it (lintian's hardening checks look for these). Fortifying needs the optimizer,
# so an unoptimized build goes without it; the sanitizer build goes without it too, since
# the fortified calls would slip past AddressSanitizer's own checks of the same calls.
option(ZELPA_HARDENING "Build with fortified library calls, a stack protector and -z relro -z now" ON)
if(ZELPA_HARDENING AND NOT ZELPA_SANITIZE)
  add_compile_options(-fstack-protector-strong
                      "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
