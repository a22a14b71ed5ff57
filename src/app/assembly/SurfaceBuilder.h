#pragma once
// Dresses a body's surface object from the catalogue's `appearance` entry: a unit sphere with
// its procedural material (Earth's real maps by resource name), the atmosphere, cloud and
// ring shells in the child order the surface component reads, and a star's corona,
// prominences and flare particles.

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>

class GameObject;
class Resources;

class SurfaceBuilder {
public:
    /// What the surface is for, as the catalogue enters it.
    struct Body {
        std::string name;
        bool star = false;
        bool atmosphere = false;  ///< the pressure marks an atmosphere (planets and moons)
        bool hasRings = false;
        double radius = 1;  ///< metres (planets and moons); rings are given in metres too
    };

    /// Resource names of Earth's day map and night lights (aliases, see registerEarthMaps).
    static constexpr const char* EarthDayMap = "earth_day";
    static constexpr const char* EarthNightMap = "earth_night";
    /// Where Debian's xplanet-images package puts its maps.
    static constexpr const char* EarthMapFolder = "/usr/share/xplanet/images";

    /// Adds the sphere, the material and the shells to `surface` (the body's child 0, before
    /// the surface component initialises). With an atmosphere the children are 0 atmosphere,
    /// 1 clouds when `appearance.clouds` is present, then the rings; without one, 0 the rings.
    /// A missing or malformed look gives a plain grey sphere, never a failure.
    static void build(GameObject& surface, const Body& body, const nlohmann::json& appearance);

    /// Registers the day and night maps found in `folder` under EarthDayMap and EarthNightMap;
    /// returns how many were found (0 when the package is not installed, and Earth stays
    /// procedural).
    static int registerEarthMaps(Resources& resources,
                                 const std::filesystem::path& folder = EarthMapFolder);
};
