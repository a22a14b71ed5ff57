#pragma once
// The keys of the flight controls, the same operations as their on-screen buttons and with
// the same conditions (a key does nothing where its button is not shown):
//
//   f           free flight: opens (or closes) the row of models over a planet or moon
//   1 … 9       with the row open: start a free flight of that model (1 Space Shuttle …
//               9 warp ship)
//   1 … 0       flying freely: steer prograde, retrograde, normal, antinormal, to the
//               target, away from it, counter-clockwise, clockwise, hold attitude, follow
//               the camera
//   j           pick the spacecraft's target: the next body tapped or clicked
//   e           engine on (1 g) or off
//   q / z       throttle up / down: by 0.1 g up to 1 g, by 0.5 g above
//   v           warp drive on or off (the warp ship)
//   i / k       warp factor up / down by 0.5 (10^factor times the speed of light)
//   o           cockpit, hide or show the spacecraft
//   x           the next Lagrange point of the planet or moon in view

#include <span>

struct InputSnapshot;
class FreeFlightButton;

class FlightShortcuts {
public:
    FlightShortcuts() = delete;

    struct Entry {
        const char* input;
        const char* action;
    };
    /// The keys above, as the help lists them.
    static std::span<const Entry> entries();

    /// The throttle one press of q (up) or z (down) makes of g: tenths of a g up to 1 g,
    /// halves above, within 0 … 10 g.
    static float throttleStep(float g, bool up);

    /// Acts on the keys that went down; launcher is the main view's free-flight launcher
    /// (none: the f and model keys do nothing).
    static void apply(const InputSnapshot& input, FreeFlightButton* launcher);
};
