#include "app/cli/CommandLine.h"
#include "Globals.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result runArgs(const std::vector<std::string>& args) {
    Globals::resetForTests();
    std::ostringstream out, err;
    const int status = CommandLine::run(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace

TEST(CommandLine, VersionAndHelp) {
    const Result version = runArgs({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, CommandLine::version() + "\n");
    EXPECT_NE(version.out.find("astrolabe "), std::string::npos);

    const Result help = runArgs({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("run"), std::string::npos);

    const Result runHelp = runArgs({"run", "--help"});
    EXPECT_EQ(runHelp.status, 0);
    EXPECT_NE(runHelp.out.find("--time-scale"), std::string::npos);
}

TEST(CommandLine, HeadlessRunCoversTheScaledRealTime) {
    // 599 stepped frames after the first, each 1/60 s at 1000×: about 9,983 simulated seconds.
    const Result r = runArgs({"run", "--headless", "--frames", "600", "--dt", "0.0166667", "--start",
                              "2030-01-01T00:00:00Z", "--time-scale", "1000", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["frames"], 600);
    EXPECT_EQ(report["timeScale"], 1000);
    const auto date = DateTime::parseIso8601(report["date"].get<std::string>());
    ASSERT_TRUE(date);
    const double elapsed = double(*date - *DateTime::parseIso8601("2030-01-01T00:00:00Z")) / 1e7;
    EXPECT_NEAR(elapsed, 599 * 0.0166667 * 1000, 0.01);
}

TEST(CommandLine, TextReportNamesTheDate) {
    const Result r = runArgs({"run", "--headless", "--frames", "2", "--start", "2031-03-05T14:07:09Z"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("2031-03-05T14:07:09"), std::string::npos) << r.out;
}

TEST(CommandLine, BadArgumentsGiveUsageAndStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"run", "--headless"},                                          // --frames missing
        {"run", "--headless", "--frames", "zero"},                      // not a number
        {"run", "--headless", "--frames", "0"},                         // out of range
        {"run", "--headless", "--frames", "5", "--dt", "-1"},           // negative step
        {"run", "--headless", "--frames", "5", "--start", "yesterday"}, // not a date
        {"run", "--headless", "--frames", "5", "--start", "2030-13-01"},
        {"run", "--headless", "--frames", "5", "--time-scale", "0"},
        {"run", "--headless", "--frames", "5", "--time-scale", "200000000"},
        {"run", "--headless", "--frames", "5", "--input", "/nonexistent/script.txt"},
        {"run", "--headless", "--frames", "5", "--bogus"},
        {"fly-to-the-moon"},
    };
    for (const auto& args : cases) {
        const Result r = runArgs(args);
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_EQ(r.status, 2) << joined;
        EXPECT_FALSE(r.err.empty()) << joined;
        EXPECT_TRUE(r.out.empty()) << joined;
    }
}
