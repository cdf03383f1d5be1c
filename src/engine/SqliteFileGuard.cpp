#include "engine/SqliteFileGuard.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// What a file of this mode is, for a message: "a FIFO", "a folder", ...
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO (named pipe)";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    return "not a regular file";
}

std::string NotRegular(mode_t mode) {
    return S_ISDIR(mode) || S_ISFIFO(mode) || S_ISSOCK(mode) || S_ISCHR(mode) || S_ISBLK(mode)
               ? KindOf(mode) + ", not a regular file"
               : KindOf(mode);
}

// The unix file layer's open(), as SQLite declares it.
using OpenFunction = int (*)(const char*, int, int);
OpenFunction originalOpen = nullptr;

int OpenOnlyFiles(const char* path, int flags, int mode) {
    const int fd = originalOpen(path, flags | O_NONBLOCK, mode);
    if (fd < 0) {
        return fd;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        ::close(fd);
        errno = ENXIO;
        return -1;
    }
    if ((flags & O_NONBLOCK) == 0) {
        const int status = ::fcntl(fd, F_GETFL);
        if (status != -1) {
            ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
        }
    }
    return fd;
}

}  // namespace

std::optional<std::string> SqliteFileGuard::Refusal(const fs::path& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::nullopt;  // absent: created later, or its folder fails with its own reason
        }
        return "cannot look at it: " + std::string(std::strerror(errno));
    }
    if (S_ISREG(link.st_mode)) {
        return std::nullopt;
    }
    if (!S_ISLNK(link.st_mode)) {
        return "it is " + NotRegular(link.st_mode);
    }
    std::error_code ignored;
    const std::string target = fs::read_symlink(path, ignored).string();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return std::nullopt;  // SQLite creates the file the link names, as with a plain path
        }
        return "it is a link to '" + target +
               "', which cannot be followed: " + std::string(std::strerror(errno));
    }
    if (S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return "it is a link to '" + target + "', which is " + NotRegular(info.st_mode);
}

void SqliteFileGuard::Install() {
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        if (vfs == nullptr || vfs->iVersion < 3 || vfs->xGetSystemCall == nullptr ||
            vfs->xSetSystemCall == nullptr) {
            return;  // not the unix file layer: nothing of this kind to wrap
        }
        // SQLite seeds its random numbers from /dev/urandom, once; seeded now, it never needs
        // to open a device again (and would fall back to the time if it did).
        unsigned char seed = 0;
        sqlite3_randomness(1, &seed);
        originalOpen = reinterpret_cast<OpenFunction>(vfs->xGetSystemCall(vfs, "open"));
        if (originalOpen != nullptr) {
            vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&OpenOnlyFiles));
        }
    });
}

}  // namespace engine
