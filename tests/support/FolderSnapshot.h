#pragma once

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>

/// What a folder holds, recursively, without following links: each entry's kind, size, link
/// target and modification time, by relative path. Two snapshots compare equal when nothing
/// in the folder was added, removed, renamed, replaced or written.
class FolderSnapshot {
public:
    explicit FolderSnapshot(const std::filesystem::path& folder) {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            struct stat info {};
            std::string line;
            if (::lstat(entry.path().c_str(), &info) != 0) {
                line = "unreadable";
            } else {
                line = "mode " + std::to_string(info.st_mode) + " size " +
                       std::to_string(info.st_size) + " mtime " +
                       std::to_string(info.st_mtim.tv_sec) + "." +
                       std::to_string(info.st_mtim.tv_nsec);
                if (S_ISLNK(info.st_mode)) {
                    line += " -> " + fs::read_symlink(entry.path()).string();
                }
            }
            entries_[entry.path().lexically_relative(folder).string()] = line;
        }
    }

    bool operator==(const FolderSnapshot& other) const { return entries_ == other.entries_; }

    std::string Text() const {
        std::string out;
        for (const auto& [name, line] : entries_) {
            out += name + ": " + line + "\n";
        }
        return out;
    }

private:
    std::map<std::string, std::string> entries_;
};

/// Whether /dev/null is still the null device: a character device, major 1, minor 3.
inline bool DevNullIsIntact() {
    struct stat info {};
    return ::lstat("/dev/null", &info) == 0 && S_ISCHR(info.st_mode) &&
           info.st_rdev == makedev(1, 3);
}

/// A listening-less Unix socket at `path` (the file stays after the descriptor is closed).
inline bool MakeSocketFile(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) {
        return false;
    }
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}
