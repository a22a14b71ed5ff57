#pragma once
// Holds the desktop loop to a frame limit where the display's vertical sync does not (a window
// without vsync, a virtual display): a frame that took less than its share of a second waits
// for the rest, so a still view costs a fraction of a core instead of every core it can get.

#include <chrono>

class FramePacer {
public:
    /// The desktop program's limit unless the user's settings say otherwise.
    static constexpr int DefaultFrameLimit = 60;
    using Clock = std::chrono::steady_clock;

    /// Frames per second at most; 0 or less: no limit.
    explicit FramePacer(int framesPerSecond);

    /// How long a frame that began at `frameStart` still has to wait at `now` (zero when it
    /// took its share or longer, or without a limit).
    Clock::duration wait(Clock::time_point frameStart, Clock::time_point now) const;
    /// Sleeps out the rest of the frame that began at `frameStart`.
    void pace(Clock::time_point frameStart) const;
    int limit() const { return limit_; }

private:
    int limit_;
};
