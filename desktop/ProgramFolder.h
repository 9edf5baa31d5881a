#pragma once

#include <string>

namespace desktop {

// Where the program's own files are when --resources names none: share/gloomhold beside the
// program's folder (P/bin/gloomhold reads P/share/gloomhold), so that an installed or moved
// program still finds them. `program` is the program's own path.
std::string resourcesBesideProgram(const std::string& program);

// The running program's path (from /proc/self/exe; `argv0` where that cannot be read).
std::string runningProgramPath(const char* argv0);

} // namespace desktop
