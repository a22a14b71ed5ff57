#pragma once
// What a mission does at its destination.

enum class MissionType : int {
    Orbit = 0,
    Landing = 1,
    MAX_MISSION_TYPE = 2,  ///< count, wraps the mission button's cycle
};
