#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace fs = std::filesystem;

namespace {

std::string reason(int error) {
    return std::strerror(error);
}

// The path in quotes, for messages.
std::string quoted(const fs::path& path) {
    std::string s(1, '\'');
    s += path.string();
    s += '\'';
    return s;
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// What already stands under the name, read without following a link: a link is replaced
// by the new file, never written through.
std::optional<std::string> checkTarget(const fs::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) return std::nullopt;
        return quoted(file) + " cannot be written (" + reason(errno) + ")";
    }
    if (S_ISDIR(st.st_mode)) return quoted(file) + " is a folder, not a file";
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        return quoted(file) + " is not a regular file";
    return std::nullopt;
}

std::optional<std::string> checkFolder(const fs::path& file) {
    const fs::path folder = folderOf(file);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return "the folder " + quoted(folder) + " does not exist";
    return std::nullopt;
}

// A fresh name in the target's folder, opened only if nothing (not even a dangling link)
// stands there yet. The name does not grow with the target's, so a target name at the file
// system's length limit still gets a temporary file.
int createTemporary(const fs::path& file, fs::path& temporary, int& error) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    const fs::path folder = folderOf(file);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
        temporary = folder / (std::string(AtomicFile::TemporaryPrefix) + suffix + ".tmp");
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    error = errno;
    return -1;
}

bool writeAll(const AtomicFile::Io& io, int fd, std::string_view data, int& error) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t w = io.write(fd, data.data() + done, data.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        // A device that takes nothing and reports no error is full.
        if (w == 0) {
            error = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

ssize_t AtomicFile::systemWrite(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int AtomicFile::systemFsync(int fd) {
    return ::fsync(fd);
}

std::optional<std::string> AtomicFile::write(const fs::path& file, std::string_view data) {
    return write(file, data, Io());
}

std::optional<std::string> AtomicFile::write(const fs::path& file, std::string_view data,
                                             const Io& io) {
    if (file.empty()) return std::string("no file given");
    if (auto problem = checkFolder(file)) return problem;
    if (auto problem = checkTarget(file)) return problem;
    const std::string failed = quoted(file) + " cannot be written (";

    fs::path temporary;
    int error = 0;
    const int fd = createTemporary(file, temporary, error);
    if (fd < 0) return failed + reason(error) + ")";

    bool ok = writeAll(io, fd, data, error);
    // The rename must not reach the disk before the bytes do, or a power cut could leave an
    // empty file under the name.
    if (ok && io.fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return failed + reason(error) + ")";
    }
    // Makes the rename itself survive a power cut where the file system allows it.
    const int dir = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)io.fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

std::optional<std::string> AtomicFile::checkWritable(const fs::path& file) {
    if (file.empty()) return std::string("no file given");
    if (auto problem = checkFolder(file)) return problem;
    if (auto problem = checkTarget(file)) return problem;
    fs::path temporary;
    int error = 0;
    const int fd = createTemporary(file, temporary, error);
    if (fd < 0) return quoted(file) + " cannot be written (" + reason(error) + ")";
    ::close(fd);
    ::unlink(temporary.c_str());
    return std::nullopt;
}
