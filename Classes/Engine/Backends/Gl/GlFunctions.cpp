/*
 * Fills the table of GL function pointers by asking the loader for one name after another,
 * stopping at the first it cannot supply.
 */
#include "Engine/Backends/Gl/GlFunctions.h"

namespace engine {

bool GlFunctions::load(GlProcLoader loader, std::string& missing) {
    if (!loader) {
        missing = "the loader itself";
        return false;
    }
// One list entry gives both the member to set and the string to look up: BindBuffer is requested
// as "glBindBuffer".
#define GLOOMHOLD_GL_LOAD(type, name)                                                                        \
    name = reinterpret_cast<type>(loader("gl" #name));                                                       \
    if (!name) {                                                                                             \
        missing = "gl" #name;                                                                                \
        return false;                                                                                        \
    }
    GLOOMHOLD_GL_FUNCTIONS(GLOOMHOLD_GL_LOAD)
#undef GLOOMHOLD_GL_LOAD
    return true;
}

} // namespace engine
