#pragma once
// The phase of a planned mission a spacecraft is in, as the simulation date places it.

/// Values are stored and shown; keep them stable.
enum class FlightPhase : int {
    NotFlying = 0,   ///< before lift-off (or never launched)
    LiftOff = 1,     ///< the climb from the pad
    EnterOrbit = 2,  ///< the launch arc into a parking or escape orbit
    Transit = 3,     ///< the transfer (case 1 and real satellites stay here for ever)
    Capture = 4,     ///< the arc from the destination's Hill sphere to the final orbit
    Landing = 5,     ///< the descent, or the final orbit of an orbit mission (for ever)
    Landed = 6,      ///< on the destination's surface, turning with it
};

/// "NotFlying", "LiftOff", "EnterOrbit", "Transit", "Capture", "Landing" or "Landed".
const char* flightPhaseName(FlightPhase phase);
