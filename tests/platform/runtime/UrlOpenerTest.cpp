// The link opener: which links reach the browser, and that a link is handed over as one
// argument of xdg-open, never through a shell.

#include "platform/runtime/UrlOpener.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

/// An opener whose launcher records every argument vector instead of starting anything.
class RecordingOpener : public ::testing::Test {
protected:
    std::vector<std::vector<std::string>> calls;
    bool launcherSucceeds = true;
    UrlOpener opener{[this](const std::vector<std::string>& argv) {
        calls.push_back(argv);
        return launcherSucceeds;
    }};
};

TEST_F(RecordingOpener, RefusesAnythingButAnHttpOrHttpsLinkWithAHost) {
    const char* refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.org/file",
        "mailto:someone@example.org",
        "-http://example.org",  // would read as an option of the opener
        "httpx://example.org",
        "http:/example.org",
        "http://",
        "https:///path-without-host",
        "https://?q=1",
        "https://en.wikipedia.org/wiki/Saturn extra",
        "https://example.org/\nsecond-line",
        "https://example.org/\ttab",
        "https://example.org/\x7f",
        " https://example.org",
    };
    for (const char* url : refused) {
        EXPECT_FALSE(UrlOpener::isOpenable(url)) << url;
        EXPECT_FALSE(opener.open(url)) << url;
        EXPECT_FALSE(opener.lastError().empty()) << url;
    }
    EXPECT_TRUE(calls.empty()) << "a refused link must start nothing";

    EXPECT_FALSE(
        UrlOpener::isOpenable("https://e.org/" + std::string(UrlOpener::MaxUrlLength, 'a')));
}

TEST_F(RecordingOpener, PassesTheLinkVerbatimAsTheOneArgumentOfXdgOpen) {
    const char* accepted[] = {
        "https://en.wikipedia.org/wiki/Saturn",
        "http://example.org",
        "HTTPS://EXAMPLE.ORG/Upper",
        "https://example.org/a;rm%20-rf%20~&x=$(id)`id`|cat'\"",
        "https://de.wikipedia.org/wiki/M\xC3\xA4rz",
    };
    for (const char* url : accepted) {
        calls.clear();
        ASSERT_TRUE(UrlOpener::isOpenable(url)) << url;
        EXPECT_TRUE(opener.open(url)) << url;
        EXPECT_TRUE(opener.lastError().empty()) << url;
        ASSERT_EQ(calls.size(), 1u) << url;
        EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", url}));
    }
}

TEST_F(RecordingOpener, AnOpenerThatCannotStartIsReportedAsAFailure) {
    launcherSucceeds = false;
    EXPECT_FALSE(opener.open("https://example.org"));
    EXPECT_NE(opener.lastError().find("xdg-open"), std::string::npos) << opener.lastError();
}

// The real starter: the argument reaches the program byte for byte, shell characters and
// all, and a missing program is a failure rather than a silent success.
TEST(UrlOpenerSpawn, HandsEachArgumentOverUnchangedWithoutAShell) {
    TempFolder folder;
    const auto odd = folder.path() / "a b;touch injected$(echo x)";
    const int pid = UrlOpener::spawn({"touch", odd.string()});
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(odd));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "a"));
    EXPECT_FALSE(std::filesystem::exists("injectedx"));
}

TEST(UrlOpenerSpawn, AProgramThatDoesNotExistIsNotStarted) {
    EXPECT_EQ(UrlOpener::spawn({"astrolabe-no-such-program-here"}), -1);
    EXPECT_FALSE(UrlOpener::spawnDetached({"astrolabe-no-such-program-here"}));
    EXPECT_EQ(UrlOpener::spawn({}), -1);
}

// A machine with xdg-open but no browser: the opener starts, then fails; the failure must
// reach the user instead of the button doing nothing.
TEST(UrlOpenerSpawn, AnOpenerThatFailsAfterStartingIsReportedOnce) {
    TempFolder folder;
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    const struct {
        int exitCode;
        const char* says;  // empty: nothing to report
    } cases[] = {{3, "no web browser"}, {4, "did not start"}, {1, "code 1"}, {0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exitCode);
        const auto script = folder.path() / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nexit " << c.exitCode << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        setenv("PATH", (folder.path().string() + ":" + savedPath).c_str(), 1);
        {
            UrlOpener opener;
            ASSERT_TRUE(opener.open("https://example.org/page"));
            std::optional<std::string> failure;
            const auto until =
                std::chrono::steady_clock::now() + std::chrono::seconds(*c.says ? 20 : 1);
            while (!failure && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                failure = opener.takeLateFailure();
            }
            if (*c.says) {
                ASSERT_TRUE(failure.has_value());
                EXPECT_NE(failure->find(c.says), std::string::npos) << *failure;
                EXPECT_EQ(failure->rfind("Link not opened", 0), 0u) << *failure;
            } else {
                EXPECT_FALSE(failure.has_value()) << *failure;
            }
            EXPECT_FALSE(opener.takeLateFailure().has_value());
        }
        setenv("PATH", savedPath.c_str(), 1);
    }
}

}  // namespace
