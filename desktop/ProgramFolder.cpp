/*
 * Finds the running program's path and, from that, its data folder.
 */
#include "ProgramFolder.h"

#include <filesystem>
#include <system_error>

namespace desktop {

std::string resourcesBesideProgram(const std::string& program) {
    const std::filesystem::path folder = std::filesystem::path(program).parent_path();
    // Works on the text alone: ".." parts are folded away without looking at the disk, so the
    // folder need not exist.
    return (folder / GLOOMHOLD_DATA_FROM_PROGRAM).lexically_normal().string();
}

std::string runningProgramPath(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        return self.string();
    }
    const std::filesystem::path given = argv0 ? argv0 : "";
    return std::filesystem::absolute(given, error).string();
}

} // namespace desktop
