#pragma once
// The four standard views the frame benchmarks draw, and the options that set one up: 1280×720,
// the same date, the camera on the lit side of a planet.
#include "app/runners/SimulatorView.h"

namespace StandardViews {

// The nominal solar radius (the Sun's catalogue radius is one of these), the astronomical unit
// and the light year, metres: the views' distances are set in them.
constexpr double SolarRadius = 6.957e8;
constexpr double AstronomicalUnit = 1.495978707e11;
constexpr double LightYear = 9.4607304725808e15;

struct View {
    const char* target;  ///< the body looked at
    double radii;        ///< the camera's distance from its centre, its radii
};
/// 2.5 Earth radii from the centre, 45° above the plane, day side.
constexpr View Earth{"Earth", 2.5};
/// 6 Saturn radii.
constexpr View Saturn{"Saturn", 6.0};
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
    o.date = *DateTime::parseIso8601("2025-03-20T12:00:00Z");
    o.faceTheLight = true;
    return o;
}

}  // namespace StandardViews
