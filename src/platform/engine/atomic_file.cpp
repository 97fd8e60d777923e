/*
 * Writes, reads and sets aside whole files. The write uses POSIX calls because standard streams
 * offer no way to flush to the disk, and it reports errors as text built from errno. Reading and
 * setting aside use the standard library.
 */
#include "platform/engine/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

namespace velmora::engine {

namespace {
// Reads errno, so it must be called before any other call that could change it.
std::string describe(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// A write may take only part of the data: of 10 bytes, 4 may go first and the other 6 in the next
// round. A call interrupted by a signal is repeated.
bool writeAll(int fd, std::string_view contents) {
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                               std::string_view contents,
                                               std::filesystem::perms permissions) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return "could not create " + path.parent_path().string() + ": " + error.message();

    // The temporary sits in the same folder because a rename cannot cross file systems. Its name
    // is fixed, so writes to one path must not overlap.
    const std::filesystem::path temporary = path.string() + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                          static_cast<mode_t>(permissions));
    if (fd < 0) return describe("could not create", temporary);
    // The data must be on the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    const bool ok = writeAll(fd, contents) && ::fsync(fd) == 0;
    // The text is made before close and unlink, which may change errno.
    const std::string failure = ok ? std::string() : describe("could not write", temporary);
    ::close(fd);
    if (!ok) {
        ::unlink(temporary.c_str());
        return failure;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string renameFailure = describe("could not replace", path);
        ::unlink(temporary.c_str());
        return renameFailure;
    }
    // The rename itself lives in the folder; without this a power cut may undo it.
    const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is not reported as a failure, since the new file is already
    // in place.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    // An empty file gives an empty string, not nullopt; only a read error gives nullopt.
    if (in.bad()) return std::nullopt;
    return contents.str();
}

std::filesystem::path setAside(const std::filesystem::path& path) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    std::filesystem::path aside = path.string() + ".damaged-" + std::to_string(stamp);
    // Two files set aside in the same second get different names: the second ends in "-1", the
    // third in "-2".
    for (int n = 1; std::filesystem::exists(aside); ++n) {
        aside = path.string() + ".damaged-" + std::to_string(stamp) + "-" + std::to_string(n);
    }
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    return aside;
}

}  // namespace velmora::engine
