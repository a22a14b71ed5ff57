#pragma once
// Replaces a file's contents in one step, so that a crash, a full disk or a failing device
// leaves either the old file or the whole new one under the name, never part of one.
//
// The bytes go to a new temporary file in the same folder, created exclusively and never
// through a symbolic link, then are written out in full, synced to the device and renamed
// over the target. Any failure removes the temporary file and says why.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class AtomicFile {
public:
    /// The system calls that move the bytes, replaceable so a test can make the device fail
    /// (a full disk, an I/O error) without needing one. Each returns what the system call
    /// returns and sets errno on failure.
    struct Io {
        std::function<ssize_t(int fd, const void* data, std::size_t size)> write = systemWrite;
        std::function<int(int fd)> fsync = systemFsync;
    };
    static ssize_t systemWrite(int fd, const void* data, std::size_t size);
    static int systemFsync(int fd);

    /// Writes data as the whole new content of file. None on success, otherwise a message
    /// naming the file and the reason ("No space left on device"); the file is then as it was.
    static std::optional<std::string> write(const std::filesystem::path& file,
                                            std::string_view data);
    static std::optional<std::string> write(const std::filesystem::path& file,
                                            std::string_view data, const Io& io);

    /// Whether write() can be expected to succeed: the folder exists, the name is not a folder
    /// or a special file, and a temporary file can be created beside it (permissions, read-only
    /// mounts). Leaves nothing behind. None when it can, otherwise the reason.
    static std::optional<std::string> checkWritable(const std::filesystem::path& file);

    /// The prefix of the temporary files' names, for tests that look for leftovers.
    static constexpr std::string_view TemporaryPrefix = ".astrolabe-";
};
