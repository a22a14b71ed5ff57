#include "UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

extern char** environ;

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (std::tolower(c) != static_cast<unsigned char>(prefix[i])) return false;
    }
    return true;
}

}  // namespace

struct UrlOpener::LateFailures {
    std::mutex mutex;
    std::deque<std::string> messages;
};

UrlOpener::UrlOpener() : late_(std::make_shared<LateFailures>()) {
    // The watcher holds the record, so an opener that ends after this object keeps it alive.
    launcher_ = [late = late_](const std::vector<std::string>& argv) {
        const int pid = spawn(argv);
        if (pid < 0) return false;
        std::thread([pid, late] {
            int status = 0;
            if (waitpid(static_cast<pid_t>(pid), &status, 0) != pid) return;
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
            const std::lock_guard<std::mutex> lock(late->mutex);
            late->messages.push_back(lateFailureMessage(status));
        }).detach();
        return true;
    };
}

UrlOpener::UrlOpener(Launcher launcher) : launcher_(std::move(launcher)) {}

bool UrlOpener::isOpenable(std::string_view url) {
    if (url.empty() || url.size() > MaxUrlLength) return false;
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // A link from scene data reaches a browser that may read spaces or line breaks as the
    // start of another argument or request; a well-formed link never holds them.
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    // "http://" alone or "http:///path" names no host: the browser would guess one.
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

bool UrlOpener::open(const std::string& url) {
    lastError_.clear();
    if (!isOpenable(url)) {
        lastError_ = "Not opened: only http and https links are opened in the browser";
        return false;
    }
    if (!launcher_ || !launcher_({std::string(OpenerProgram), url})) {
        lastError_ = "Could not start " + std::string(OpenerProgram) +
                     " to open the link; is the xdg-utils package installed?";
        return false;
    }
    return true;
}

std::optional<std::string> UrlOpener::takeLateFailure() {
    if (!late_) return std::nullopt;
    const std::lock_guard<std::mutex> lock(late_->mutex);
    if (late_->messages.empty()) return std::nullopt;
    std::string message = std::move(late_->messages.front());
    late_->messages.pop_front();
    return message;
}

std::string UrlOpener::lateFailureMessage(int waitStatus) {
    const std::string program(OpenerProgram);
    if (WIFEXITED(waitStatus)) {
        // xdg-open's own codes: 3 when no tool to open the link exists, 4 when it failed.
        switch (WEXITSTATUS(waitStatus)) {
            case 3:
                return "Link not opened: no web browser was found";
            case 4:
                return "Link not opened: the web browser did not start";
            default:
                return "Link not opened: " + program + " ended with code " +
                       std::to_string(WEXITSTATUS(waitStatus));
        }
    }
    return "Link not opened: " + program + " was stopped";
}

int UrlOpener::spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) return -1;
#ifdef __EMSCRIPTEN__
    // A page starts no programs: it opens links through its own launcher (a new tab).
    return -1;
#endif
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The browser must not read the simulator's terminal input.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? static_cast<int>(pid) : -1;
}

bool UrlOpener::spawnDetached(const std::vector<std::string>& argv) {
    const int pid = spawn(argv);
    if (pid < 0) return false;
    // xdg-open hands the link to the browser and exits; reaping it keeps no zombie behind,
    // and a thread does so without touching the process-wide SIGCHLD disposition.
    std::thread([pid] {
        int status = 0;
        waitpid(static_cast<pid_t>(pid), &status, 0);
    }).detach();
    return true;
}
