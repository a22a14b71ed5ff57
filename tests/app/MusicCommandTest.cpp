/*
 * Runs the music command in-process through CommandLine::run, with string streams taking its
 * output, and judges it by exit code, printed text and the file it leaves. The fixture gives each
 * test a temporary directory and empties both streams before a run. One test decodes the WAV
 * header byte by byte, the other expects refusals with a message and no file.
 */
#include "app/cli/MusicCommand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/cli/CommandLine.h"

namespace {

// Each char goes through uint8_t first: where char is signed, a byte of 0x80 or more would
// otherwise set all the higher bits. Bytes 40 1F 00 00 (hex) give 0x1F40 = 8000. The caller must
// make sure that at + 3 is inside the string.
uint32_t le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
           uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

class MusicCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the directories apart, so one test's TearDown cannot delete
        // another's files.
        dir = std::filesystem::temp_directory_path() /
              ("astrolabe-music-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Binary mode keeps the byte count exact. A file that cannot be opened reads as an empty
    // string.
    std::string read(const std::filesystem::path& p) {
        std::ifstream f(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    int cli(const std::vector<std::string>& args) {
        // Without this, a message left by an earlier case would satisfy the next case's check of
        // err.
        out.str("");
        err.str("");
        return CommandLine::run(args, out, err);
    }
    std::filesystem::path dir;
    std::ostringstream out, err;
};

}  // namespace

TEST_F(MusicCommandTest, WritesAPlayableWaveFileOfEachTrack) {
    struct Case {
        const char* track;
        const char* name;
    } cases[] = {{"1", "Halvorsk - Frozen Star"}, {"0", "Halvorsk - Thunder Dreams"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = dir / (std::string(c.track) + ".wav");
        ASSERT_EQ(cli({"music", "--track", c.track, "--out", file.string(), "--seconds", "2",
                       "--rate", "8000"}),
                  MusicCommand::ExitOk)
            << err.str();
        EXPECT_NE(out.str().find(c.name), std::string::npos);
        std::string wav = read(file);
        // 44 header bytes plus 2 s x 8000 frames x 2 channels x 2 bytes = 64,044. It is an ASSERT
        // because the reads below need the whole header.
        ASSERT_EQ(wav.size(), 44u + 2 * 8000 * 2 * 2);
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        // The RIFF size leaves out its own tag and size field, 8 bytes: 64,036 here.
        EXPECT_EQ(le32(wav, 4), wav.size() - 8);
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(le16(wav, 20), 1);      // PCM
        EXPECT_EQ(le16(wav, 22), 2);      // stereo
        EXPECT_EQ(le32(wav, 24), 8000u);  // rate
        EXPECT_EQ(le16(wav, 34), 16);     // bits
        EXPECT_EQ(wav.substr(36, 4), "data");
        EXPECT_EQ(le32(wav, 40), wav.size() - 44);
    }
}

TEST_F(MusicCommandTest, RefusesBadArgumentsAndUnwritableFiles) {
    auto file = (dir / "x.wav").string();
    // The last case repeats the seconds and rate that succeed above, but its directory is never
    // created, so the path is what fails.
    struct Case {
        std::vector<std::string> args;
    } cases[] = {
        {{"music", "--track", "2", "--out", file}},
        {{"music", "--track", "-1", "--out", file}},
        {{"music", "--seconds", "1", "--out", file}},
        {{"music", "--rate", "100", "--out", file}},
        {{"music", "--track", "1"}},  // no --out
        {{"music", "--out", (dir / "missing" / "x.wav").string(), "--seconds", "2", "--rate",
          "8000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_NE(cli(c.args), 0);
        EXPECT_NE(err.str(), "");
    }
    // Nothing deletes the file between cases, so one check at the end covers every case that names
    // it.
    EXPECT_FALSE(std::filesystem::exists(file));
}
