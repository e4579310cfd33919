# What keeps a clean build quick (docs/PERFORMANCE.md has the figures).
#
# Linking: the debug programs carry a lot of debug information, which lld
# links about three times faster than the default linker; used when the
# compiler can use it.
#
# Precompiled headers, only where they pay for themselves: GoogleTest and the
# JSON library are most of what a test file reads, so every test program
# reuses one header of those (built by henloop_test_pch below); the game
# library, whose files nearly all describe their fields, has its own of the
# JSON library and the standard headers. GCC loads a precompiled header at
# about half the cost of reading these headers, so a header that a file
# does not need would cost more than it saves: the engine libraries and the
# benchmarks have none.
option(HENLOOP_LLD "Link with lld when the compiler can use it" ON)
option(HENLOOP_PCH "Precompiled headers for the game library and the tests" ON)

if(HENLOOP_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" HENLOOP_HAVE_LLD)
  if(HENLOOP_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

set(HENLOOP_PCH_GAME_HEADERS
  <algorithm> <functional> <map> <memory> <string> <vector> <nlohmann/json.hpp>)
set(HENLOOP_PCH_TEST_HEADERS
  <algorithm> <functional> <map> <memory> <string> <vector> <nlohmann/json.hpp> <gtest/gtest.h>)

# The test programs' shared precompiled header. A header is only taken when
# it was built with the same settings as the file using it, so this target is
# built like a test program: an executable with GoogleTest and the tests'
# warnings and definitions. _REENTRANT comes with SDL_image's flags to the
# tests that read pictures; every test defines it (glibc ignores it), so all
# of them can share the one header.
function(henloop_test_pch)
  if(NOT HENLOOP_PCH)
    return()
  endif()
  set(main ${PROJECT_BINARY_DIR}/henloop_test_pch.cpp)
  if(NOT EXISTS ${main})
    file(WRITE ${main} "// Builds the tests' shared precompiled header.\nint main() { return 0; }\n")
  endif()
  add_executable(henloop_test_pch ${main})
  target_link_libraries(henloop_test_pch PRIVATE nlohmann_json::nlohmann_json GTest::gtest)
  target_compile_definitions(henloop_test_pch PRIVATE _REENTRANT)
  target_precompile_headers(henloop_test_pch PRIVATE ${HENLOOP_PCH_TEST_HEADERS})
  henloop_warnings(henloop_test_pch)
endfunction()
