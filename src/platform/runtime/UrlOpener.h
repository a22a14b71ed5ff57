#pragma once
// Opens web links in the system browser: starts `xdg-open` with the link as its one argument,
// through an argument vector and never a shell, and only for http and https links. The
// program starter is injectable so tests record the call instead of opening anything.
// xdg-open starts at once and only later finds out that there is no browser: the real
// starter watches its exit and keeps that failure for the frame loop to tell the user.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class UrlOpener {
public:
    /// Starts a program from an argument vector (element 0 is the program, looked up in
    /// PATH) without waiting for it; returns whether it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    /// The program given the link.
    static constexpr std::string_view OpenerProgram = "xdg-open";
    /// Longest link accepted, bytes.
    static constexpr std::size_t MaxUrlLength = 8192;

    /// Starts programs for real (spawn), and watches each for a failed exit.
    UrlOpener();
    /// Starts programs through the given launcher (tests).
    explicit UrlOpener(Launcher launcher);

    /// True for an absolute http or https link (scheme in any case) with a host and no
    /// spaces or control characters, at most MaxUrlLength bytes.
    static bool isOpenable(std::string_view url);

    /// Opens the link; false, with the reason in lastError(), when it is refused or the
    /// opener could not be started. Nothing is started for a refused link.
    bool open(const std::string& url);
    const std::string& lastError() const { return lastError_; }
    /// A message for an opener that started but then failed (none found a browser, say),
    /// each failure once, oldest first; none while there is none. Safe from the frame loop
    /// while openers are being watched.
    std::optional<std::string> takeLateFailure();
    /// What takeLateFailure() says for an opener's wait status.
    static std::string lateFailureMessage(int waitStatus);

    /// posix_spawnp of the argument vector with stdin from /dev/null; a background thread
    /// reaps the child. False when the program could not be started.
    static bool spawnDetached(const std::vector<std::string>& argv);
    /// The same, but returns the child's process id (-1 when it could not be started) and
    /// leaves the waiting to the caller.
    static int spawn(const std::vector<std::string>& argv);

private:
    struct LateFailures;
    Launcher launcher_;
    std::string lastError_;
    std::shared_ptr<LateFailures> late_;
};
