#pragma once
// `astrolabe screenshot`: renders one view of the simulator offscreen and writes it as a PNG.

#include "app/cli/PlanCommand.h"

#include <iosfwd>
#include <optional>
#include <string>

class ScreenshotCommand {
public:
    struct Options {
        std::string out;               ///< PNG file to write
        int width = 1280;              ///< pixels
        int height = 720;              ///< pixels
        std::string target = "Earth";  ///< body looked at, by scene name
        double distanceRadii = 2.5;    ///< camera distance, radii of the target
        std::string date;              ///< ISO 8601 UTC; empty: now
        int frames = 3;                ///< frames run before the capture, ≥ 1
        /// Where the camera stands, seen from the target: degrees from +x (the equinox)
        /// towards +z and above the reference plane (the J2000 equator). Without an azimuth
        /// the camera takes the arrival view of the target's lit side.
        std::optional<double> azimuthDegrees;
        double altitudeDegrees = 0;
        /// The constellation figures and the names of the stars and constellations, as the
        /// setting shows them.
        bool constellations = false;
        /// Launch a mission first: the plan (`plan`'s options; its date is --date), flown to
        /// `at`. A target of "Spaceship" or of the spacecraft's name is then the new craft.
        bool launch = false;
        PlanCommand::Options plan;
        std::string at;  ///< ISO 8601 UTC, a date in the mission; empty: 10 s after lift-off
    };

    /// Exit status: 0 written; 2 a request that cannot be met (unwritable path, unknown
    /// target, bad date or size); 1 when this machine cannot render (no GL, no catalogue) or
    /// the picture cannot be written (a full disk); the file is then left as it was.
    static int run(const Options& options, std::ostream& out, std::ostream& err);
    /// Whether a file can be created at this path: its folder exists and takes a new file.
    static bool canWrite(const std::string& path, std::string* why);
};
