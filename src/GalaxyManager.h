#pragma once
// Switches the sky layers beyond the star systems on and off and sizes them from the camera
// distance: the Milky Way around the view and from outside, the nearby stars, the local and
// galactic nebulae, the nearby galaxies, the Virgo supercluster and the superclusters of the
// observable universe. The sky's brightness follows the brightest body in view and its colour
// the Doppler tint of relativistic flight.
//
// Child order (the contract of the layers' scene objects):
//   0 Milky Way group:        0 layers (0 nearby stars, 1 sky sphere, 2 disc plane,
//                             3 local nebula, 4 Milky Way nebula, 5 nucleus), 1 Milky Way label
//   1 Virgo supercluster group: 0 nearby galaxies, 1 Virgo supercluster
//   2 observable-universe group: 0 superclusters

#include "platform/scene/Component.h"

#include <glm/vec4.hpp>

#include <vector>

class GameObject;
class Starfield;
struct Material;

class GalaxyManager : public ComponentOf<GalaxyManager> {
public:
    /// How much of each layer shows at one camera distance (0 = hidden, 1 = full).
    struct LayerFactors {
        float nearbyStars = 0;        ///< s
        float localNebula = 0;        ///< c
        float milkyWayNebula = 0;     ///< b (may exceed 1 near the galaxy)
        float nearbyGalaxies = 0;     ///< g
        float virgoSupercluster = 0;  ///< v
        float superclusters = 0;      ///< u
        float skyAlpha = 1;           ///< f, opacity of the sky seen from inside
        bool skyOn = true;            ///< false: the galaxy is seen from outside only
    };

    GameObject* MilkyWayGroup = nullptr;
    GameObject* VirgoSuperclusterGroup = nullptr;
    GameObject* ObservableUniverseGroup = nullptr;
    GameObject* NearbyStars = nullptr;
    GameObject* MilkyWaySkybox = nullptr;
    GameObject* MilkyWayPlane = nullptr;
    GameObject* LocalNebula = nullptr;
    GameObject* MilkyWayNebula = nullptr;
    GameObject* MilkyWayNucleus = nullptr;
    GameObject* MilkyWayLabel = nullptr;
    GameObject* NearbyGalaxies = nullptr;
    GameObject* VirgoSupercluster = nullptr;
    GameObject* Superclusters = nullptr;

    Material* MilkyWayMaterial = nullptr;       ///< the sky sphere's
    Material* MilkyWayPlaneMaterial = nullptr;  ///< the disc plane's

    Starfield* LocalNebulaStarfield = nullptr;
    Starfield* MilkyWayNebulaStarfield = nullptr;
    Starfield* MilkyWayNucleusStarfield = nullptr;
    Starfield* NearbyStarfield = nullptr;
    Starfield* NearbyGalaxyfield = nullptr;
    Starfield* VirgoSuperclusterClouds = nullptr;
    Starfield* SuperclusterClouds = nullptr;
    /// The fields of the single galaxies under the nearby galaxies; sized with the field.
    std::vector<Starfield*> nearbyGalaxyStarfields;

    glm::vec4 backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};  ///< last applied Doppler tint, RGBA 0..1
    float brigtestObjectMagnitude = 0;  ///< last applied brightest magnitude in view
    float skyboxIllumination = 1;       ///< brightness of the sky background, 0..1
    double distanceFromTarget = 0;      ///< last applied camera distance, metres
    int recomputations = 0;             ///< frames on which the layers were set again

    /// Takes the layers by child index, tints both sky materials and hides the three groups.
    void Start() override;
    /// Sets the layers again when the camera distance, the brightest magnitude or the Doppler
    /// tint changed since the last frame.
    void Update() override;

    /// The layer factors at a camera distance L (metres) with the sky brightness i (0..1).
    static LayerFactors layerFactors(double L, float illumination);
    /// Sky brightness for the brightest magnitude in view: clamp(m / 40 + 1, 0, 1).
    static float illuminationFor(float magnitude);

private:
    void apply(const LayerFactors& k);
};
