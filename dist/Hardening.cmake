# SPDX-License-Identifier: GPL-3.0-or-later

# Release builds are hardened as Debian hardens the programs it packages: the
# flags that dpkg-buildflags gives with every hardening feature on (fortified
# string and memory functions, a stack protector, format strings checked,
# relocations read-only and bound before the program starts), asked for at
# configure time so that they are Debian's own for this machine's architecture.
# Without dpkg-buildflags the same flags are set here. Debian's compilers make
# position-independent programs by themselves, as dpkg-buildflags knows, so it
# adds nothing for that; tests/program/elf-hardening checks the result, PIE
# included.
#
# The sanitizer build goes without them: AddressSanitizer does not support
# fortified functions, whose checks hide accesses from it.

set(TOMARET_HARDENING_CONFIGS Release RelWithDebInfo MinSizeRel)
set(TOMARET_HARDENED OFF)
if(NOT TOMARET_SANITIZE AND CMAKE_BUILD_TYPE IN_LIST TOMARET_HARDENING_CONFIGS)
  set(TOMARET_HARDENED ON)
endif()

if(TOMARET_HARDENED)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(DPKG_BUILDFLAGS)
    # Hardening only: the build sets its own optimisation and debugging flags, and
    # the reproducible-build flags would name this folder.
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-all"
                ${DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
      separate_arguments(flags UNIX_COMMAND "${flags}")
      list(FILTER flags EXCLUDE REGEX "^-(g|O)")
      set(hardening_${kind} ${flags})
    endforeach()
  else()
    set(hardening_CPPFLAGS -D_FORTIFY_SOURCE=2)
    set(hardening_CXXFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
    set(hardening_LDFLAGS -Wl,-z,relro -Wl,-z,now)
  endif()
  string(REPLACE ";" " " shown "${hardening_CPPFLAGS};${hardening_CXXFLAGS};${hardening_LDFLAGS}")
  message(STATUS "Hardening flags: ${shown}")
  add_compile_options(${hardening_CPPFLAGS} ${hardening_CXXFLAGS})
  add_link_options(${hardening_LDFLAGS})
endif()
