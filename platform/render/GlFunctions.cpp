/*
 * Fills the table in list order by asking the given lookup for each name, and stops at the first
 * one it cannot find, leaving the entries after it as they were.
 */
#include "platform/render/GlFunctions.h"

namespace Engine::Render {

bool GlFunctions::Load(const std::function<Proc(const char* name)>& lookup, std::string& missing) {
#define HALVORAN_GL_LOAD(type, name)                                 \
    name = reinterpret_cast<type>(lookup("gl" #name));               \
    if (!name) {                                                     \
        missing = "gl" #name;                                        \
        return false;                                                \
    }
    HALVORAN_GL_FUNCTIONS(HALVORAN_GL_LOAD)
#undef HALVORAN_GL_LOAD
    return true;
}

}  // namespace Engine::Render
