# The game's font is Debian's M PLUS 2 Regular; it is installed into Resources/ by the build,
# never committed.
set(GLOOMHOLD_RESOURCES_DIR "${CMAKE_CURRENT_LIST_DIR}/../Resources")
set(GLOOMHOLD_FONT_SOURCE "/usr/share/fonts/opentype/mplus/Mplus2-Regular.otf")
set(GLOOMHOLD_FONT_TARGET "${GLOOMHOLD_RESOURCES_DIR}/fonts/mplus-2p-regular.ttf")
if(NOT EXISTS "${GLOOMHOLD_FONT_SOURCE}")
  message(FATAL_ERROR "Missing ${GLOOMHOLD_FONT_SOURCE}: install Debian's fonts-mplus (scripts/deps.sh does).")
endif()
add_custom_command(
  OUTPUT "${GLOOMHOLD_FONT_TARGET}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${GLOOMHOLD_RESOURCES_DIR}/fonts"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${GLOOMHOLD_FONT_SOURCE}" "${GLOOMHOLD_FONT_TARGET}"
  DEPENDS "${GLOOMHOLD_FONT_SOURCE}"
  COMMENT "Installing M PLUS 2 Regular as Resources/fonts/mplus-2p-regular.ttf")
add_custom_target(gloomhold_font ALL DEPENDS "${GLOOMHOLD_FONT_TARGET}")
