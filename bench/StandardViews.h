#pragma once
// The four standard views the frame benchmarks draw, and the options that set one up: 1280×720,
// the same date, the camera on the lit side of a planet.
#include "app/runners/SimulatorView.h"

#include <cstdint>

namespace StandardViews {

// The nominal solar radius (the Sun's catalogue radius is one of these), the astronomical unit
// and the light year, metres: the views' distances are set in them.
constexpr double SolarRadius = 6.957e8;
constexpr double AstronomicalUnit = 1.495978707e11;
constexpr double LightYear = 9.4607304725808e15;

struct View {
    const char* target;  ///< the body looked at
    double radii;        ///< the camera's distance from its centre, its radii
    const char* date = "2025-03-20T12:00:00Z";  ///< UTC of the first frame
    int64_t timeScale = 1;                      ///< simulated seconds a real second
};
/// 2.5 Earth radii from the centre, 45° above the plane, day side.
constexpr View Earth{"Earth", 2.5};
/// 6 Saturn radii.
constexpr View Saturn{"Saturn", 6.0};
/// Saturn as a user finds it with the search: the glide ends 2.5 radii out on the lit side,
/// with the clock at 1,000× (a moving view, which is drawn every frame). The date matters:
/// in March 2025 the rings are edge-on to the Sun and cost nearly nothing; late in 2026 they
/// are open and cover most of the screen.
constexpr View SaturnAfterSearch{"Saturn", 2.5, "2026-12-25T18:00:00Z", 1000};
/// 5 AU from the Sun.
constexpr View InnerSolarSystem{"Sun", 5.0 * AstronomicalUnit / SolarRadius};
/// 50,000 light years from the Sun.
constexpr View MilkyWay{"Sun", 50000.0 * LightYear / SolarRadius};

inline SimulatorView::Options options(const View& view) {
    SimulatorView::Options o;
    o.width = 1280;
    o.height = 720;
    o.target = view.target;
    o.distanceRadii = view.radii;
    o.date = *DateTime::parseIso8601(view.date);
    o.faceTheLight = true;
    return o;
}

}  // namespace StandardViews
