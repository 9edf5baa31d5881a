# Every library comes from Debian's packages; scripts/deps.sh installs them.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(YAMLCPP REQUIRED IMPORTED_TARGET yaml-cpp)
pkg_check_modules(RAPIDJSON REQUIRED IMPORTED_TARGET RapidJSON)
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
# stb's font, image and PNG writing headers; their code is compiled once, in the engine.
find_path(STB_INCLUDE_DIR stb/stb_truetype.h REQUIRED)
