# Installs the build into a fresh prefix and starts the installed program headless from there:
#   cmake -DBUILD=<build folder> -DPREFIX=<empty folder> -P install_and_run.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()

set(expected bin/gloomhold share/gloomhold/config.yml share/gloomhold/fonts/mplus-2p-regular.ttf
    share/gloomhold/Texture/Title.png share/applications/gloomhold.desktop)
foreach(size 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/gloomhold.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()

find_program(VALIDATE desktop-file-validate)
if(NOT VALIDATE)
  message(FATAL_ERROR "desktop-file-validate is missing (Debian's desktop-file-utils)")
endif()
execute_process(COMMAND "${VALIDATE}" "${PREFIX}/share/applications/gloomhold.desktop"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${out}${err}")
endif()

# From another folder, with no --resources: the program must find its files beside itself.
execute_process(COMMAND "${PREFIX}/bin/gloomhold" --headless --frames 3 WORKING_DIRECTORY /
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed program exited with ${status}")
endif()
string(FIND "${out}${err}" "reading \"${PREFIX}/share/gloomhold\"" found)
string(FIND "${out}${err}" "missing" missing)
if(found EQUAL -1 OR NOT missing EQUAL -1)
  message(FATAL_ERROR "the installed program did not read its files from ${PREFIX}/share/gloomhold")
endif()
