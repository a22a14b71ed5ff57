#pragma once
// Where the nose of a spacecraft in free flight points: the steering modes the flight
// controls offer. The engine always pushes along the nose.

/// Values are stored in spacecraft records and bound to buttons; keep them stable.
enum class FreeFlightDirection : int {
    Unlocked = 0,          ///< the nose follows the camera's azimuth and altitude
    Locked = 1,            ///< the nose keeps its orientation
    CounterClockwise = 2,  ///< tangential, counter-clockwise about the up axis
    Clockwise = 3,         ///< tangential, clockwise about the up axis
    Forward = 4,           ///< along the velocity (prograde)
    Backward = 5,          ///< against the velocity (retrograde)
    Inward = 6,            ///< towards the target body
    Outward = 7,           ///< away from the target body
    Normal = 8,            ///< along the normal of the plane of position and velocity
    Antinormal = 9,        ///< against it
    NUM_DIRECTIONS = 10,   ///< count
};

/// "Unlocked", "Locked", "CounterClockwise", … "Antinormal"; "Unknown" outside the range.
const char* freeFlightDirectionName(FreeFlightDirection direction);
