# The game: every component under the game's folders, and the program.
set(HENLOOP_GAME_FOLDERS flow player abilities stage enemies bosses frontend debug)
set(game_sources)
foreach(folder ${HENLOOP_GAME_FOLDERS})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND game_sources ${found})
endforeach()
list(SORT game_sources)

# The game may use every engine module; a module folder added under platform/
# is linked here without editing this file.
file(GLOB platform_modules RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/platform CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/*/CMakeLists.txt)
set(game_deps)
foreach(module ${platform_modules})
  get_filename_component(name ${module} DIRECTORY)
  if(TARGET henloop_${name})
    list(APPEND game_deps henloop_${name})
  endif()
endforeach()

henloop_library(game
  SOURCES ${game_sources} ${CMAKE_CURRENT_SOURCE_DIR}/GameRegistration.cpp ${CMAKE_CURRENT_SOURCE_DIR}/EngineComponents.cpp
  DEPS ${game_deps})
if(HENLOOP_PCH)
  target_precompile_headers(henloop_game PRIVATE ${HENLOOP_PCH_GAME_HEADERS})
endif()

add_executable(henloop ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(henloop PRIVATE henloop_game)
henloop_warnings(henloop)
set_target_properties(henloop PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
