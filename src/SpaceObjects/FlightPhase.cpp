/*
 * Maps each flight phase to a string literal spelled like its enumerator, so the returned pointer
 * stays valid and must not be freed.
 */
#include "SpaceObjects/FlightPhase.h"

const char* flightPhaseName(FlightPhase phase) {
    switch (phase) {
        case FlightPhase::NotFlying:
            return "NotFlying";
        case FlightPhase::LiftOff:
            return "LiftOff";
        case FlightPhase::EnterOrbit:
            return "EnterOrbit";
        case FlightPhase::Transit:
            return "Transit";
        case FlightPhase::Capture:
            return "Capture";
        case FlightPhase::Landing:
            return "Landing";
        case FlightPhase::Landed:
            return "Landed";
    }
    // Reached only by a value outside the cases above, such as a cast integer.
    return "NotFlying";
}
