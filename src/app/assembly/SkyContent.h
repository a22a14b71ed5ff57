#pragma once
// Builds the sky layers beyond the star systems under a parent object: the galaxy manager with
// its groups (the Milky Way seen from inside and outside, the nearby stars and nebulae, the
// nearby galaxies at their real directions and distances, the Virgo supercluster and the
// superclusters of the observable universe). All fields are procedural and seeded, so the sky
// is the same on every run. Child order is the one GalaxyManager.h documents.

#include <glm/vec3.hpp>

#include <string>
#include <vector>

class GameObject;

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
    /// Adds the galaxy manager's object, with every layer, under the parent; returns it.
    static GameObject& build(GameObject& parent);
};
