# Helpers that keep each folder's CMakeLists.txt to a few lines.
#
#   henloop_library(NAME SOURCES... [DEPS targets...] [PRIVATE_DEPS targets...])
#       a static library henloop_NAME; src/ is its include root. DEPS are part
#       of its interface (its public headers include them); PRIVATE_DEPS only
#       its .cpp files use, so their include paths and definitions stay inside.
#   henloop_test(NAME SOURCES... [DEPS targets...])
#       a GoogleTest program registered with ctest (one ctest entry per test).
#   henloop_bench(NAME SOURCES... [DEPS targets...])
#       a Google Benchmark program under build/<preset>/bench/.

function(henloop_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # GCC 12 at -O2/-O3 reports overlapping copies inside std::string that cannot
  # happen (its bug 105329); the warning stays on for every other compiler.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(HENLOOP_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # A precompiled header that does not fit the file's settings is skipped, and
  # the file reads the headers as text: say so, without failing the build.
  if(HENLOOP_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Winvalid-pch -Wno-error=invalid-pch)
  endif()
endfunction()

function(henloop_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(henloop_${name} STATIC ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(henloop_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(henloop_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  henloop_warnings(henloop_${name})
endfunction()

function(henloop_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(test_${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE
    HENLOOP_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    HENLOOP_BINARY_DIR="${PROJECT_BINARY_DIR}")
  henloop_warnings(test_${name})
  if(HENLOOP_PCH)
    target_compile_definitions(test_${name} PRIVATE _REENTRANT)
    target_precompile_headers(test_${name} REUSE_FROM henloop_test_pch)
  endif()
  # Test names without the "# GetParam() = ..." tail: parameterised cases name
  # themselves, and the tail (a byte dump without a PrintTo) made lines hundreds
  # of characters long.
  gtest_discover_tests(test_${name}
    NO_PRETTY_TYPES NO_PRETTY_VALUES
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

function(henloop_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(bench_${name} PRIVATE HENLOOP_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  henloop_warnings(bench_${name})
endfunction()

# Adds every immediate subfolder of DIR that has a CMakeLists.txt, in
# name order, so a new module is picked up without editing a shared file.
# HENLOOP_MODULES (a ;-list of folder names) limits the build to those
# folders, for working on one module while others are mid-change.
set(HENLOOP_MODULES "" CACHE STRING "Only build these module folders (empty: all)")
function(henloop_add_subfolders dir)
  file(GLOB children RELATIVE ${dir} CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  list(SORT children)
  foreach(child ${children})
    get_filename_component(sub ${child} DIRECTORY)
    if(HENLOOP_MODULES AND NOT sub IN_LIST HENLOOP_MODULES)
      continue()
    endif()
    add_subdirectory(${dir}/${sub})
  endforeach()
endfunction()
