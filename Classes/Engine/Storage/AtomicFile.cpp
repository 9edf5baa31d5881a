/*
 * Replaces a file by writing a temporary sibling, syncing it, renaming it over the target and then
 * syncing the folder. The order matters: a rename before the data is on disk could leave an
 * incomplete file under the final name after a crash.
 */
#include "Engine/Storage/AtomicFile.h"

#include "Engine/Core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// "data/save" gives "data", "save" gives "." and "/save" gives "/".
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable; a folder that cannot be synced is no reason to fail the write.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool writeAndSync(std::FILE* file, const std::string& contents) {
    // fflush moves the stdio buffer to the system and fsync moves it to disk; the first failing
    // step stops the chain.
    return std::fwrite(contents.data(), 1, contents.size(), file) == contents.size() &&
           std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
}

void report(std::string* failure, const std::string& what, const std::string& path, int error) {
    const std::string reason = what + " \"" + path + "\": " + std::strerror(error);
    if (failure) {
        *failure = reason;
    } else {
        log("Storage: %s", reason.c_str());
    }
}

} // namespace

bool writeFileAtomically(const std::string& path, const std::string& contents, std::string* failure) {
    // The process id keeps two processes from writing the same temporary file.
    const std::string temporary = path + ".tmp." + std::to_string(::getpid());
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        report(failure, "cannot create", temporary, errno);
        return false;
    }
    bool written = writeAndSync(file, contents);
    // errno is saved now because fclose may overwrite it.
    int error = written ? 0 : errno;
    // The file is closed even after a failed write, but a close error is reported only if nothing
    // failed earlier.
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        report(failure, "cannot write", temporary, error);
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        report(failure, "cannot replace", path, errno);
        std::remove(temporary.c_str());
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

} // namespace engine
