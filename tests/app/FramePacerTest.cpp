#include "app/runners/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

TEST(FramePacerTest, AFrameWaitsOutTheRestOfItsShareOfASecond) {
    const FramePacer::Clock::time_point start{};
    struct Case {
        int limit;
        double spentMs, waitMs;
    } cases[] = {
        {60, 5.0, 1000.0 / 60 - 5.0},  // a quick frame waits for the rest of 16.7 ms
        {60, 16.0, 1000.0 / 60 - 16.0},
        {60, 20.0, 0.0},  // a slow frame never waits
        {30, 10.0, 1000.0 / 30 - 10.0},
        {0, 1.0, 0.0},   // no limit
        {-5, 1.0, 0.0},  // a negative setting is no limit, not a wait
    };
    for (const Case& c : cases) {
        const FramePacer pacer(c.limit);
        const auto now = start + duration_cast<FramePacer::Clock::duration>(
                                     duration<double, std::milli>(c.spentMs));
        const double waited = duration<double, std::milli>(pacer.wait(start, now)).count();
        EXPECT_NEAR(waited, c.waitMs, 0.01) << "limit " << c.limit << ", spent " << c.spentMs;
    }
}

}  // namespace
