#include "Globals.h"
#include "app/runners/SimulatorView.h"
#include "platform/render/RenderLists.h"
#include "platform/render/ViewSignature.h"

#include <gtest/gtest.h>

namespace {

// The simulator's views at 1x with nobody touching anything: what the desktop program would
// draw again in three seconds of frames, each compared with the frame it last drew.
class StandardViewsRestTest : public ::testing::Test {
protected:
    void SetUp() override { Globals::resetForTests(); }
    void TearDown() override { Globals::resetForTests(); }
};

TEST_F(StandardViewsRestTest, LeftAloneAtOneTimesAViewIsDrawnAgainOnlyWhenSomethingShowsAMove) {
    constexpr double AstronomicalUnitInSolarRadii = 1.495978707e11 / 6.957e8;
    constexpr double LightYearInSolarRadii = 9.4607304725808e15 / 6.957e8;
    struct Case {
        const char* target;
        double radii;
    };
    // Earth's first view, Saturn as a search arrives at it (its rings' edge near the
    // camera), the Moon, the inner Solar System from 5 AU, the Milky Way from 50,000 ly.
    const Case cases[] = {
        {"Earth", 2.5},
        {"Saturn", 2.5},
        {"Moon", 3.0},
        {"Sun", 5.0 * AstronomicalUnitInSolarRadii},
        {"Sun", 50000.0 * LightYearInSolarRadii},
    };
    const glm::ivec2 size(1280, 720);
    for (const Case& c : cases) {
        SimulatorView::Options o;
        o.width = size.x;
        o.height = size.y;
        o.target = c.target;
        o.distanceRadii = c.radii;
        o.date = *DateTime::parseIso8601("2025-03-20T12:00:00Z");
        o.faceTheLight = true;
        SimulatorView::Failure failure;
        std::string error;
        auto view = SimulatorView::open(o, &failure, &error);
        if (!view && failure == SimulatorView::Failure::NoGraphics)
            GTEST_SKIP() << "no OpenGL context on this machine";
        ASSERT_TRUE(view) << error;
        // The arrival's own settling: the first frames place the camera and the names.
        for (int i = 0; i < 5; ++i) view->frame();
        RenderLists lists;
        auto signature = [&] {
            lists.collect(view->scene());
            return ViewSignature::of(lists, view->camera(), size);
        };
        ViewSignature drawn = signature();
        int redrawn = 0;
        for (int i = 0; i < 180; ++i) {
            view->frame();
            ViewSignature now = signature();
            if (!now.looksLike(drawn)) {
                ++redrawn;
                drawn = std::move(now);
            }
        }
        // A planet's spin at 1x moves its rim by a pixel in several seconds.
        EXPECT_LE(redrawn, 1) << c.target << " drawn again " << redrawn << " times in 180 frames";
    }
}

}  // namespace
