#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// Keeps SQLite away from anything but regular files. A settings path may name a device, a
/// FIFO, a socket or a folder, by mistake or on purpose; opening one for reading can block the
/// game forever (a FIFO with no writer) and treating it as a damaged database would rename it
/// (a device such as /dev/null).
///
/// Two layers, because a path can change between a look at it and the open:
/// - Refusal looks at the path first (lstat, then stat through a link) and names what it is,
///   for a clear message before anything is opened.
/// - Install wraps the open() of SQLite's own file layer: every file SQLite opens, in this
///   process, is opened with O_NONBLOCK (so not even the open can block), checked with fstat on
///   the descriptor it got, and closed again at once, unread and unwritten, unless it is a
///   regular file or a folder (SQLite opens the folder to sync it). The check is on the open
///   descriptor itself, so no swap of the path can slip past it; what a swap can still do is
///   make the open fail.
class SqliteFileGuard {
public:
    SqliteFileGuard() = delete;

    /// Why `path` cannot hold stored settings (one line, e.g. "it is a FIFO, not a regular
    /// file"), or nothing when it can: it is absent, a regular file, or a symbolic link to a
    /// regular file or to nothing yet. Opens nothing.
    static std::optional<std::string> Refusal(const std::filesystem::path& path);

    /// Wraps SQLite's open() as described above; later calls do nothing. Call it before the
    /// first connection is opened.
    static void Install();
};

}  // namespace engine
