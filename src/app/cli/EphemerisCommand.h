#pragma once
// `astrolabe ephemeris`: where every body of the catalogue is at a date, as the simulator
// places it (the per-frame orbit form), in the scene's frame.

#include "platform/runtime/DateTime.h"

#include <glm/vec3.hpp>

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class Resources;

class EphemerisCommand {
public:
    /// One body's place at the date. Vectors are metres in the scene's frame (x to the
    /// vernal equinox, y to the north celestial pole, z to right ascension 90°).
    struct Entry {
        std::string name;
        std::string type;    ///< "STAR", "PLANET", "SATELLITE" or "SPACESHIP" (a real satellite)
        std::string system;  ///< its star system's name
        std::string parent;  ///< the body it orbits (the system's name for a star)
        glm::dvec3 fromParent{0.0};
        glm::dvec3 fromBarycenter{0.0};  ///< from its system's barycentre
        double distanceFromEarth = 0;    ///< metres, centre to centre
        double poleRightAscension = 0;   ///< north pole, degrees (J2000)
        double poleDeclination = 90;     ///< north pole, degrees (J2000)
        double primeMeridian = 0;        ///< W, degrees (the IAU meaning)
        /// Apparent magnitude from Earth; stars only.
        std::optional<double> magnitude;
    };

    /// Exit statuses of run().
    static constexpr int ExitOk = 0;
    static constexpr int ExitFailure = 1;  ///< the catalogue cannot be loaded
    static constexpr int ExitUsage = 2;    ///< a bad date or an unknown body

    /// The named bodies (all, in catalogue order, when none is named) at the date. None when
    /// the catalogue cannot be loaded or a name is unknown; status and error say which.
    static std::optional<std::vector<Entry>> compute(const Resources& resources, DateTime date,
                                                     const std::vector<std::string>& names,
                                                     int* status, std::string* error);

    /// The subcommand: parses the date, computes, prints a table or one JSON object.
    static int run(const std::string& dateText, const std::vector<std::string>& names, bool json,
                   std::ostream& out, std::ostream& err);
};
