# The program finds its files one folder up from itself, in share/gloomhold: P/bin/gloomhold reads
# P/share/gloomhold once installed, and build/desktop/gloomhold reads build/share/gloomhold, which
# links to the repository's Resources/ entry by entry and holds the font the build copies from
# Debian's M PLUS 2 Regular. The build writes nothing into the source tree.
# Found from this file, so that the fuzz harnesses' own build (fuzz/) reads the same folder.
set(GLOOMHOLD_SOURCE_RESOURCES_DIR "${CMAKE_CURRENT_LIST_DIR}/../Resources")
set(GLOOMHOLD_RESOURCES_DIR "${CMAKE_BINARY_DIR}/share/gloomhold")
set(GLOOMHOLD_DATA_FROM_PROGRAM "../share/gloomhold")
set(GLOOMHOLD_FONT_SOURCE "/usr/share/fonts/opentype/mplus/Mplus2-Regular.otf")
set(GLOOMHOLD_FONT_NAME "mplus-2p-regular.ttf")
set(GLOOMHOLD_FONT_TARGET "${GLOOMHOLD_RESOURCES_DIR}/fonts/${GLOOMHOLD_FONT_NAME}")
if(NOT EXISTS "${GLOOMHOLD_FONT_SOURCE}")
  message(FATAL_ERROR "Missing ${GLOOMHOLD_FONT_SOURCE}: install Debian's fonts-mplus (scripts/deps.sh does).")
endif()

file(MAKE_DIRECTORY "${GLOOMHOLD_RESOURCES_DIR}")
file(GLOB GLOOMHOLD_RESOURCE_ENTRIES CONFIGURE_DEPENDS RELATIVE "${GLOOMHOLD_SOURCE_RESOURCES_DIR}"
     "${GLOOMHOLD_SOURCE_RESOURCES_DIR}/*")
# A fonts folder left in Resources/ by older builds would hide the build's own copy.
list(REMOVE_ITEM GLOOMHOLD_RESOURCE_ENTRIES fonts)
foreach(entry ${GLOOMHOLD_RESOURCE_ENTRIES})
  file(CREATE_LINK "${GLOOMHOLD_SOURCE_RESOURCES_DIR}/${entry}" "${GLOOMHOLD_RESOURCES_DIR}/${entry}" SYMBOLIC)
endforeach()

add_custom_command(
  OUTPUT "${GLOOMHOLD_FONT_TARGET}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${GLOOMHOLD_RESOURCES_DIR}/fonts"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${GLOOMHOLD_FONT_SOURCE}" "${GLOOMHOLD_FONT_TARGET}"
  DEPENDS "${GLOOMHOLD_FONT_SOURCE}"
  COMMENT "Copying M PLUS 2 Regular to share/gloomhold/fonts/${GLOOMHOLD_FONT_NAME}")
add_custom_target(gloomhold_font ALL DEPENDS "${GLOOMHOLD_FONT_TARGET}")
