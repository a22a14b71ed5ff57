#pragma once
// Builds the sky layers beyond the star systems under a parent object: the galaxy manager with
// its groups (the Milky Way seen from inside and outside, the nearby stars and nebulae, the
// nearby galaxies at their real directions and distances, the Virgo supercluster and the
// superclusters of the observable universe) and the real stars of the Hipparcos catalogue. All
// procedural fields are procedural and seeded, so the sky
// is the same on every run. Child order is the one GalaxyManager.h documents.

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

class GameObject;
class Resources;
class StarCatalogue;

class SkyContent {
public:
    /// A galaxy near the Milky Way, placed by its J2000 direction and distance.
    struct NearbyGalaxy {
        std::string name;
        float rightAscension;  ///< degrees
        float declination;     ///< degrees
        double distance;       ///< light years
        double radius;         ///< light years, half the visible diameter
        float flattening;      ///< thickness of the disc over its diameter, 0..1
    };

    /// The named galaxies of the Local Group laid out around the Milky Way.
    static const std::vector<NearbyGalaxy>& nearbyGalaxies();
    /// Unit vector of a J2000 direction in the scene frame (+x the equinox, +y the north
    /// celestial pole, +z right ascension 90°).
    static glm::vec3 direction(float rightAscensionDegrees, float declinationDegrees);
    /// The real stars' file in a content folder (tools/stars/build_stars.mjs writes it).
    static constexpr const char* StarsFile = "stars.bin";

    /// Adds the galaxy manager's object, with every layer, under the parent; returns it. The
    /// real stars' object (child 3) is empty until it is given a catalogue.
    static GameObject& build(GameObject& parent);
    /// The real stars from the first content folder that has them, read once per run; none
    /// with a message when the file is missing or damaged.
    static std::shared_ptr<const StarCatalogue> loadStars(const Resources& resources,
                                                          std::string* error);
};
