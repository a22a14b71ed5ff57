// The commands that write files (screenshot, music) on a disk that fills up, through a link
// planted beside the target and with names at the length limit: a failure is an error
// message and a non-zero exit, never a truncated file reported as written.

#include "app/cli/ScreenshotCommand.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../platform/runtime/TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct Exit {
    int status = -1;
    std::string err;
};

// Runs the program with its files limited to `limitKiB`: writing past it fails as on a full
// disk (the limit's signal is ignored, so the write returns an error), for root as for anyone.
Exit runOnASmallDisk(const fs::path& folder, const std::string& args, int limitKiB) {
    const fs::path errFile = folder / "stderr.txt";
    const std::string command = "cd '" + folder.string() +
                                "' && bash -c \"trap '' XFSZ; ulimit -f " +
                                std::to_string(limitKiB) + "; exec " + ASTROLABE_BINARY + " " +
                                args + "\" >/dev/null 2>'" + errFile.string() + "'";
    const int raw = std::system(command.c_str());
    Exit e;
    e.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errFile);
    std::ostringstream s;
    s << in.rdbuf();
    e.err = s.str();
    fs::remove(errFile);
    return e;
}

std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(FileWritingCommands, MusicOnAFullDiskFailsAndLeavesNoFile) {
    TempFolder tmp;
    const Exit e = runOnASmallDisk(tmp.path(), "music --out track.wav --seconds 3 --rate 8000", 8);
    EXPECT_EQ(e.status, 1) << e.err;
    EXPECT_NE(e.err.find("track.wav"), std::string::npos) << e.err;
    EXPECT_NE(e.err.find("cannot be written"), std::string::npos) << e.err;
    EXPECT_TRUE(entries(tmp.path()).empty());
}

TEST(FileWritingCommands, ScreenshotOnAFullDiskFailsAndLeavesNoFile) {
#ifndef ASTROLABE_HAS_WINDOW
    GTEST_SKIP() << "this build has no renderer";
#else
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under Xvfb)";
    TempFolder tmp;
    const Exit e =
        runOnASmallDisk(tmp.path(), "screenshot --out shot.png --width 320 --height 180", 4);
    EXPECT_EQ(e.status, 1) << e.err;
    EXPECT_NE(e.err.find("shot.png"), std::string::npos) << e.err;
    EXPECT_NE(e.err.find("cannot be written"), std::string::npos) << e.err;
    EXPECT_TRUE(entries(tmp.path()).empty());
#endif
}

TEST(FileWritingCommands, TheScreenshotProbeNeverWritesThroughALink) {
    TempFolder tmp;
    const fs::path victim = tmp.path() / "victim.txt";
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, tmp.path() / "shot.png.part");
    std::string why;
    EXPECT_TRUE(ScreenshotCommand::canWrite((tmp.path() / "shot.png").string(), &why)) << why;
    std::ifstream in(victim);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "precious");
    EXPECT_FALSE(fs::exists(tmp.path() / "shot.png"));
}

TEST(FileWritingCommands, TheScreenshotProbeTakesNamesUpToTheLengthLimit) {
    TempFolder tmp;
    for (std::size_t length : {251u, 255u}) {
        std::string why;
        const fs::path name = tmp.path() / (std::string(length - 4, 's') + ".png");
        EXPECT_TRUE(ScreenshotCommand::canWrite(name.string(), &why)) << length << ": " << why;
    }
    std::string why;
    EXPECT_FALSE(ScreenshotCommand::canWrite((tmp.path() / std::string(256, 's')).string(), &why));
    EXPECT_NE(why.find("cannot be written"), std::string::npos) << why;
    EXPECT_TRUE(entries(tmp.path()).empty());
}
