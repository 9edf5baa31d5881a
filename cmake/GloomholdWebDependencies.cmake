# The browser's build (emcmake, scripts/web.sh). pugixml and yaml-cpp are built with emcc from
# Debian's source packages into GLOOMHOLD_WEB_DEPS (its include/ and lib/); RapidJSON and stb are
# headers only, reached through GLOOMHOLD_WEB_DEPS/headers, a folder of links to Debian's copies.
# The targets take the desktop's names, so that the engine and the game link them the same way.
set(GLOOMHOLD_WEB_DEPS "" CACHE PATH "Where scripts/web.sh built the libraries for the browser")
if(NOT EXISTS "${GLOOMHOLD_WEB_DEPS}/lib/libpugixml.a" OR NOT EXISTS "${GLOOMHOLD_WEB_DEPS}/lib/libyaml-cpp.a")
  message(FATAL_ERROR "No libraries for the browser in \"${GLOOMHOLD_WEB_DEPS}\": build with scripts/web.sh.")
endif()
function(gloomhold_web_library name)
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
  target_include_directories(PkgConfig::${name} SYSTEM INTERFACE ${ARGN})
endfunction()
gloomhold_web_library(PUGIXML "${GLOOMHOLD_WEB_DEPS}/include")
target_link_libraries(PkgConfig::PUGIXML INTERFACE "${GLOOMHOLD_WEB_DEPS}/lib/libpugixml.a")
gloomhold_web_library(YAMLCPP "${GLOOMHOLD_WEB_DEPS}/include")
target_link_libraries(PkgConfig::YAMLCPP INTERFACE "${GLOOMHOLD_WEB_DEPS}/lib/libyaml-cpp.a")
gloomhold_web_library(RAPIDJSON "${GLOOMHOLD_WEB_DEPS}/headers")
set(STB_INCLUDE_DIR "${GLOOMHOLD_WEB_DEPS}/headers")

# The game reads bad configuration values by catching yaml-cpp's exceptions; the browser's build
# keeps that (Emscripten leaves catching out unless asked).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The game's library is linked whole (Classes/Game/CMakeLists.txt); CMake knows no such feature for
# Emscripten, whose linker (wasm-ld) takes the same flags as the desktop's.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
