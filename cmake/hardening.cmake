# The hardening of Debian's packages (dpkg-buildflags with hardening=+all):
# fortified C library calls, stack protection, position-independent programs
# and a read-only, bound-at-load relocation table (bindnow). For the optimised
# builds the package is made from; the sanitizer builds bring their own
# checks, and fortified calls need the optimiser.
option(GUYWORLD_HARDENING "Build with the hardening flags of Debian's packages" ON)
set(GUYWORLD_HARDENED_BUILD_TYPES Release RelWithDebInfo MinSizeRel)
if(GUYWORLD_HARDENING AND NOT GUYWORLD_SANITIZE AND NOT EMSCRIPTEN
   AND CMAKE_BUILD_TYPE IN_LIST GUYWORLD_HARDENED_BUILD_TYPES)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  # A compiler that fortifies by itself would warn of a second definition.
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong
                      -fstack-clash-protection -Wformat -Werror=format-security)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
    add_compile_options(-fcf-protection)
  endif()
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
