/*
 * Splits pacing into wait(), plain arithmetic on the times it is given, and pace(), which reads
 * the clock and sleeps.
 */
#include "app/runners/FramePacer.h"

#include <thread>

FramePacer::FramePacer(int framesPerSecond) : limit_(framesPerSecond > 0 ? framesPerSecond : 0) {}

FramePacer::Clock::duration FramePacer::wait(Clock::time_point frameStart,
                                             Clock::time_point now) const {
    // Leaving here keeps a limit of 0 out of the division below.
    if (limit_ <= 0) return Clock::duration::zero();
    const auto share =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / limit_));
    const auto spent = now - frameStart;
    // At 60 a share is about 16.7 ms, so 10 ms spent leaves about 6.7.
    return spent >= share ? Clock::duration::zero() : share - spent;
}

void FramePacer::pace(Clock::time_point frameStart) const {
    const auto rest = wait(frameStart, Clock::now());
    if (rest > Clock::duration::zero()) std::this_thread::sleep_for(rest);
}
