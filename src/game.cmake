# The game: every component under the game's folders, and the program.
set(HENLOOP_GAME_FOLDERS flow player abilities stage enemies bosses frontend debug)
set(game_sources)
foreach(folder ${HENLOOP_GAME_FOLDERS})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND game_sources ${found})
endforeach()
list(SORT game_sources)

henloop_library(game
  SOURCES ${game_sources} ${CMAKE_CURRENT_SOURCE_DIR}/GameRegistration.cpp
  DEPS henloop_app henloop_sound henloop_motion henloop_view henloop_body henloop_anim henloop_ui)

add_executable(henloop ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(henloop PRIVATE henloop_game)
henloop_warnings(henloop)
set_target_properties(henloop PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
