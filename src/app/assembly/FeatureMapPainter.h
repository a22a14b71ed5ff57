#pragma once
// Paints a body's colour map from its catalogued albedo features (content/
// surface_features.json): each feature a patch of its albedo at its latitude, longitude and
// size, with ragged edges, on the body's plain ground; then procedural detail on top (mottling,
// small craters, Europa's lineae), so that the Moon shows its maria and Mars its caps and dark
// regions where they really are.

#include "platform/scene/PaintedMap.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FeatureMapPainter {
public:
    FeatureMapPainter() = delete;

    struct Feature {
        std::string name;
        double lat = 0;           ///< degrees, planetocentric
        double lon = 0;           ///< degrees east
        double diameter = 0;      ///< km along the east-west axis
        double aspect = 1;        ///< east-west over north-south extent
        double albedo = 0;        ///< normal albedo
        std::optional<glm::vec3> color;  ///< RGB 0..1; none: the ground's, scaled by albedo
    };
    struct Body {
        double albedo = 0.15;  ///< the plain ground's normal albedo
        int craters = 0;       ///< small procedural craters on top
        int lineae = 0;        ///< dark crossing lines (Europa)
        std::vector<Feature> features;
    };

    /// The bodies of the feature file by name; none with a message naming the fault.
    static std::optional<std::map<std::string, Body>> parse(const std::string& json,
                                                            std::string* error);
    /// The name of a body's painted map (the renderer keeps one texture per name).
    static std::string mapName(const std::string& body) { return "features:" + body; }
    /// The map of a body of the given radius whose ground has the given colour.
    static std::shared_ptr<PaintedMap> paint(const std::string& name, const Body& body,
                                             double radiusKm, glm::vec3 ground, uint32_t seed,
                                             int width = 1024, int height = 512);
    /// Brightness (mean of red, green and blue, 0..1) of the map at a place, degrees.
    static float brightnessAt(const PaintedMap& map, double lat, double lon);

    /// The feature file's resource name.
    static constexpr const char* FileName = "content/surface_features.json";
};
