// The one writer behind screenshots, music and preferences: a failing device (full disk, I/O
// error) is reported and leaves the old file; links and special files are never written
// through; a name at the file system's length limit still works.

#include "platform/runtime/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <sstream>

#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so the bytes compare exactly. A file that can't be opened gives an empty string
// rather than an error, so a missing file shows up as a mismatch with the expected text.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names are sorted because a directory iterator gives them in no fixed order. Comparing the
// whole list is how the tests notice a leftover temporary file: any extra name breaks the
// equality.
std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A device that takes `room` bytes and then fails every write with `error`.
AtomicFile::Io deviceWithRoom(std::size_t room, int error, std::size_t* taken) {
    // The count of bytes taken lives with the caller, behind the pointer, so it carries on from
    // one write call to the next even if the function object is copied. The counter must outlive
    // the Io.
    AtomicFile::Io io;
    io.write = [room, error, taken](int fd, const void* data, std::size_t size) -> ssize_t {
        // Fails the way write(2) does, with errno set and -1 returned. With a room of 0 the very
        // first call fails.
        if (*taken >= room) {
            errno = error;
            return -1;
        }
        // The call that reaches the limit is cut short instead of failing: asked for 100000 bytes
        // with a room of 4096 it takes 4096, and only the next call reports the error.
        const std::size_t n = std::min(size, room - *taken);
        *taken += n;
        return ::write(fd, data, n);
    };
    return io;
}

class AtomicFileTest : public ::testing::Test {
protected:
    fs::path file() const { return tmp.path() / "picture.png"; }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // text is on disk before the test goes on.
    void put(const fs::path& p, const std::string& text) const {
        std::ofstream(p, std::ios::binary) << text;
    }
    TempFolder tmp;
};

}  // namespace

TEST_F(AtomicFileTest, WritesTheWholeContentAndLeavesNoTemporaryFile) {
    put(file(), "old");
    // One byte a call: a device that takes part of each write still gets all of it.
    AtomicFile::Io trickle;
    trickle.write = [](int fd, const void* data, std::size_t size) {
        return ::write(fd, data, size > 0 ? 1 : 0);
    };
    const std::string data(10000, 'x');
    EXPECT_EQ(AtomicFile::write(file(), data, trickle), std::nullopt);
    EXPECT_EQ(readFile(file()), data);
    EXPECT_EQ(entries(tmp.path()), std::vector<std::string>{"picture.png"});
}

TEST_F(AtomicFileTest, AFailingDeviceIsReportedAndTheOldFileStays) {
    struct Case {
        const char* name;
        std::size_t room;
        int error;
        bool failSync;
        const char* says;
    } cases[] = {
        {"full disk at once", 0, ENOSPC, false, "No space left on device"},
        {"full disk midway", 4096, ENOSPC, false, "No space left on device"},
        {"quota", 100, EDQUOT, false, "quota"},
        {"device error", 1, EIO, false, "Input/output error"},
        {"sync fails", 1 << 20, 0, true, "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, so that damage done in one round can't pass for the starting
        // state of the next.
        put(file(), "the old picture");
        std::size_t taken = 0;
        AtomicFile::Io io = deviceWithRoom(c.room, c.error, &taken);
        // The room of 1 << 20 (1048576) bytes is more than the 100000 written, so in this case
        // every write succeeds and the failure comes from fsync alone.
        if (c.failSync)
            io.fsync = [](int) {
                errno = EIO;
                return -1;
            };
        const auto problem = AtomicFile::write(file(), std::string(100000, 'p'), io);
        // An ASSERT, because the lines below dereference the message.
        ASSERT_TRUE(problem.has_value());
        // The message has to name the target file as well as the system's reason, so that a user
        // can tell which file was not saved.
        EXPECT_NE(problem->find(file().string()), std::string::npos) << *problem;
        EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
        EXPECT_EQ(readFile(file()), "the old picture");
        EXPECT_EQ(entries(tmp.path()), std::vector<std::string>{"picture.png"});
    }
}

TEST_F(AtomicFileTest, ALinkInTheTargetsPlaceIsReplacedNotWrittenThrough) {
    put(tmp.path() / "victim", "precious");
    fs::create_symlink(tmp.path() / "victim", file());
    EXPECT_EQ(AtomicFile::checkWritable(file()), std::nullopt);
    EXPECT_EQ(AtomicFile::write(file(), "new"), std::nullopt);
    EXPECT_EQ(readFile(tmp.path() / "victim"), "precious");
    // is_symlink looks at the entry itself and doesn't follow it, so this shows that the link gave
    // way to a regular file, while the victim's unchanged text shows that nothing went through it.
    EXPECT_FALSE(fs::is_symlink(file()));
    EXPECT_EQ(readFile(file()), "new");
}

TEST_F(AtomicFileTest, NamesLinksOnceUsedAsTemporaryFilesAreLeftAlone) {
    // Earlier versions wrote through NAME.part and NAME.tmp; a link left there must not
    // become the way to a file elsewhere.
    put(tmp.path() / "victim", "precious");
    for (const char* suffix : {".part", ".tmp"})
        fs::create_symlink(tmp.path() / "victim",
                           tmp.path() / (file().filename().string() + suffix));
    EXPECT_EQ(AtomicFile::checkWritable(file()), std::nullopt);
    EXPECT_EQ(AtomicFile::write(file(), "new"), std::nullopt);
    EXPECT_EQ(readFile(tmp.path() / "victim"), "precious");
}

TEST_F(AtomicFileTest, ANameAtTheLengthLimitIsWritten) {
    // 255 bytes is the usual limit for one file name on Linux. At 251 a suffix of four characters
    // would still fit, at 255 not even one more, so a temporary name made by appending to the
    // target's name would fail here.
    for (std::size_t length : {251u, 255u}) {
        const fs::path name = tmp.path() / (std::string(length - 4, 'a') + ".png");
        EXPECT_EQ(AtomicFile::checkWritable(name), std::nullopt) << length;
        EXPECT_EQ(AtomicFile::write(name, "png"), std::nullopt) << length;
        EXPECT_EQ(readFile(name), "png");
    }
}

TEST_F(AtomicFileTest, FoldersSpecialFilesAndMissingFoldersAreRefused) {
    fs::create_directories(tmp.path() / "folder");
    // Opening a pipe for writing blocks until somebody opens it for reading, and nobody does here.
    ASSERT_EQ(::mkfifo((tmp.path() / "pipe").c_str(), 0600), 0);
    struct Case {
        fs::path file;
        const char* says;
    } cases[] = {
        {tmp.path() / "folder", "is a folder"},
        {tmp.path() / "pipe", "is not a regular file"},
        {"/dev/null", "is not a regular file"},
        {tmp.path() / "missing" / "x.png", "does not exist"},
        {"", "no file given"},
    };
    // In a child, so that a writer that opened the pipe would hang there, not here.
    const pid_t child = ::fork();
    // A failed expectation in the child would not reach the parent's test result, so the outcome
    // is folded into one flag and handed over as the exit code. _exit skips destructors, which
    // keeps the child from tearing down the fixture that the parent still uses.
    if (child == 0) {
        bool ok = true;
        for (const Case& c : cases) {
            const auto a = AtomicFile::checkWritable(c.file);
            const auto b = AtomicFile::write(c.file, "data");
            // The two optionals are tested before they are dereferenced, so a missing message
            // counts as a failure and not as a crash.
            ok = ok && a && b && a->find(c.says) != std::string::npos &&
                 b->find(c.says) != std::string::npos;
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = -1;
    // waitpid with WNOHANG gives 0 while the child is still running, so this polls every 10 ms,
    // 500 times at most, which is about five seconds.
    for (int i = 0; i < 500 && ::waitpid(child, &status, WNOHANG) == 0; ++i) ::usleep(10000);
    // A child already collected by the loop makes this call return -1, not 0, so the branch is
    // taken only when the child is still running.
    if (::waitpid(child, &status, WNOHANG) == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the writer hung on a special file";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The same calls again in the parent, now that the child has come through them without
    // hanging, so that a wrong message is printed with its text.
    for (const Case& c : cases) {
        const auto problem = AtomicFile::write(c.file, "data");
        ASSERT_TRUE(problem.has_value());
        EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
    }
    // Neither a temporary file nor the missing folder may have been created by the refused writes.
    EXPECT_EQ(entries(tmp.path()), (std::vector<std::string>{"folder", "pipe"}));
}
