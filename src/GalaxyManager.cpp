/*
 * Turns one distance into the look of the far sky. Start finds the layer objects by child position
 * and hides their groups. Each Update picks the working distance, refreshes the stored sky
 * brightness and tint, and stops early when none of the three has changed. Otherwise layerFactors
 * maps the distance to a strength per layer, and apply turns the strengths into active flags,
 * material colours and star radii. The last applied values stay in the object's fields, where the
 * next frame compares against them.
 */
#include "GalaxyManager.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Starfield.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

// The band edges, in metres, exactly as the layers were tuned.
constexpr double AU1000 = 1.4959999e14;
constexpr double Ly100 = 9.460730621329408e17;
constexpr double Ly200 = 1.8921461242658816e18;
constexpr double Ly1000 = 9.460730209012548e18;
constexpr double Ly4000 = 3.784292083605019e19;
constexpr double Ly8000 = 7.568584167210038e19;
constexpr double Ly30000 = 2.8382191506646945e20;
constexpr double Ly270000 = 2.554397235598225e21;
constexpr double Ly300000 = 2.8382191506646945e21;
constexpr double Mly1 = 9.460730877515617e21;
constexpr double Mly50 = 4.7303652360958254e23;
constexpr double Mly100 = 9.460730472191651e23;
constexpr double Mly500 = 4.7303651640382314e24;

// Below this squared difference two tints count as the same colour.
constexpr float TintTolerance = 9.9999994e-11f;

// Null in gives null out, so Start can chain lookups through an absent group: with MilkyWayGroup
// null, layers and its six children come out null too.
GameObject* childOf(GameObject* object, std::size_t i) {
    if (!object) return nullptr;
    Transform* child = object->transform().child(i);
    return child ? &child->gameObject() : nullptr;
}

Starfield* starfieldOf(GameObject* object) {
    return object ? object->getComponent<Starfield>() : nullptr;
}

// The pointer leads into the renderer itself, so it is valid only as long as that renderer lives.
Material* materialOf(GameObject* object) {
    MeshRenderer* mesh = object ? object->getComponent<MeshRenderer>() : nullptr;
    return mesh ? &mesh->material : nullptr;
}

// Both radii are set before the rebuild, so that it sees the new pair.
void resize(Starfield* field, float largest, float smallest) {
    if (!field) return;
    field->largestStarRadius = largest;
    field->smallestStarRadius = smallest;
    field->rebuild();
}

// Gives 0 unless the target is a spaceship with a parent, so the maximum taken in Update then
// falls back to the camera distance. Both local positions must share one frame; they are widened
// to double before the subtraction.
double craftDistanceFromParent(const SpaceObject* target) {
    if (!target || target->objectType != spaceObjectType::SPACESHIP || !target->parentSpaceObject)
        return 0;
    return glm::length(glm::dvec3(target->transform().localPosition()) -
                       glm::dvec3(target->parentSpaceObject->transform().localPosition()));
}

// Squared RGBA distance, so TintTolerance is squared as well: a single channel has to move by
// about 0.00001 to count.
float tintDifference(const glm::vec4& a, const glm::vec4& b) {
    const glm::vec4 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

void GalaxyManager::Start() {
    GameObject& self = gameObject();
    MilkyWayGroup = childOf(&self, 0);
    VirgoSuperclusterGroup = childOf(&self, 1);
    ObservableUniverseGroup = childOf(&self, 2);
    GameObject* layers = childOf(MilkyWayGroup, 0);
    NearbyStars = childOf(layers, 0);
    MilkyWaySkybox = childOf(layers, 1);
    MilkyWayPlane = childOf(layers, 2);
    LocalNebula = childOf(layers, 3);
    MilkyWayNebula = childOf(layers, 4);
    MilkyWayNucleus = childOf(layers, 5);
    MilkyWayLabel = childOf(MilkyWayGroup, 1);
    NearbyGalaxies = childOf(VirgoSuperclusterGroup, 0);
    VirgoSupercluster = childOf(VirgoSuperclusterGroup, 1);
    Superclusters = childOf(ObservableUniverseGroup, 0);

    MilkyWayMaterial = materialOf(MilkyWaySkybox);
    MilkyWayPlaneMaterial = materialOf(MilkyWayPlane);
    if (MilkyWayMaterial) MilkyWayMaterial->color = backgroundColor;
    if (MilkyWayPlaneMaterial) MilkyWayPlaneMaterial->color = backgroundColor;

    LocalNebulaStarfield = starfieldOf(LocalNebula);
    MilkyWayNebulaStarfield = starfieldOf(MilkyWayNebula);
    MilkyWayNucleusStarfield = starfieldOf(MilkyWayNucleus);
    NearbyStarfield = starfieldOf(NearbyStars);
    NearbyGalaxyfield = starfieldOf(NearbyGalaxies);
    VirgoSuperclusterClouds = starfieldOf(VirgoSupercluster);
    SuperclusterClouds = starfieldOf(Superclusters);
    // Emptied first so that a second Start does not list the same fields twice.
    nearbyGalaxyStarfields.clear();
    if (NearbyGalaxies)
        for (std::size_t i = 0; i < NearbyGalaxies->transform().childCount(); ++i)
            if (Starfield* field = starfieldOf(childOf(NearbyGalaxies, i)))
                nearbyGalaxyStarfields.push_back(field);

    // The groups stay hidden until an Update has worked out which of them belong at the current
    // distance.
    setActiveIfPresent(MilkyWayGroup, false);
    setActiveIfPresent(VirgoSuperclusterGroup, false);
    setActiveIfPresent(ObservableUniverseGroup, false);
}

// Lower magnitudes are brighter and darken the sky: 0 or more gives 1, -20 gives 0.5, and -40 or
// less gives 0.
float GalaxyManager::illuminationFor(float magnitude) {
    return std::clamp(magnitude / 40.0f + 1.0f, 0.0f, 1.0f);
}

// The bands are tested from near to far, so each branch relies on L being past the earlier edges.
// Factors a band does not set keep their defaults, hidden for the layers and opaque for the sky.
// Only nearbyStars is scaled by the brightness i.
GalaxyManager::LayerFactors GalaxyManager::layerFactors(double L, float i) {
    LayerFactors k;
    if (L < AU1000) return k;  // the sky background alone
    if (L < Ly1000) {
        if (L > Ly100) {
            k.nearbyStars = i;
            // Ramps from 0 at 100 ly to full at 200 ly: at 150 ly the factor is 0.5 times i.
            if (L < Ly200) k.nearbyStars *= static_cast<float>((L - Ly100) / Ly100);
        }
        return k;
    }
    // Falls from 1 at 1000 ly to 0 at 31,000 ly, for example 0.5 at 16,000 ly; the maximum stops
    // it going negative farther out.
    k.skyAlpha = static_cast<float>(std::max(0.0, 1.0 - (L - Ly1000) / Ly30000));
    if (L < Ly4000) {
        k.localNebula = static_cast<float>(L / Ly4000);
        k.nearbyStars = i;
    } else if (L < Ly8000) {
        // The local nebula peaks at 4000 ly and is gone at 8000; at 6000 ly it is at 0.5 while the
        // galactic nebula is at 1.
        k.localNebula = static_cast<float>(1.0 - (L - Ly4000) / Ly4000);
        k.milkyWayNebula = static_cast<float>(5.0 * L / Ly30000);
    } else if (L < Ly300000) {
        // Above 1 until 30,000 ly, then down to 0 at 300,000 ly; at 165,000 ly it is 0.5.
        k.milkyWayNebula = static_cast<float>(std::max(0.0, 1.0 - (L - Ly30000) / Ly270000));
        if (k.skyAlpha <= 0) k.skyOn = false;
    } else {
        k.skyOn = false;
        if (L < Mly1) {
            k.nearbyGalaxies = static_cast<float>(L / Mly1);
        } else if (L <= Mly50) {
            k.nearbyGalaxies = 1;
        } else if (L < Mly100) {
            // A cross-fade whose two factors add up to 1: at 75 million ly each is 0.5.
            k.nearbyGalaxies = static_cast<float>(1.0 - (L - Mly50) / Mly50);
            k.virgoSupercluster = 1 - k.nearbyGalaxies;
        } else {
            k.virgoSupercluster = 1;
            // Starts from 0 at 100 million ly and is held at 1 from 600 million ly on.
            k.superclusters = static_cast<float>(std::min(1.0, (L - Mly100) / Mly500));
        }
    }
    return k;
}

void GalaxyManager::Update() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    if (!camera) return;
    // The larger distance wins, so a craft far from its parent body gets the sky of that distance
    // even with the camera close to the craft.
    const double L = std::max<double>(camera->distanceFromTarget_m,
                                      craftDistanceFromParent(camera->targetComponent));
    const bool distanceChanged = L != distanceFromTarget;
    distanceFromTarget = L;

    bool magnitudeChanged = false;
    bool tintChanged = false;
    // Beyond 8000 ly the sky is too faint for the bodies or the flight to change it.
    if (L < Ly8000) {
        if (Globals::brigtestObjectMagnitude != brigtestObjectMagnitude) {
            brigtestObjectMagnitude = Globals::brigtestObjectMagnitude;
            skyboxIllumination = illuminationFor(brigtestObjectMagnitude);
            magnitudeChanged = true;
        }
        // Compared with the last applied tint, not last frame's, so a slow drift adds up until it
        // passes the tolerance.
        if (tintDifference(Globals::backgroundDopplerColor, backgroundColor) >= TintTolerance) {
            backgroundColor = Globals::backgroundDopplerColor;
            tintChanged = true;
        }
    }
    if (!distanceChanged && !magnitudeChanged && !tintChanged) return;

    // Keeps the layers centred on the first solar system, whose position is read again whenever
    // they are reset.
    if (!Universe::solarSystems.empty() && Universe::solarSystems[0].solarSystemObject)
        transform().setLocalPosition(
            Universe::solarSystems[0].solarSystemObject->transform().localPosition());
    apply(layerFactors(L, skyboxIllumination));
    ++recomputations;
}

// Reads Globals::Scale and the detail switches afresh on each call. A layer shows only if its
// factor is above 0 and its switch is on; radii are multiplied by the scale to stay in proportion
// to the scene.
void GalaxyManager::apply(const LayerFactors& k) {
    const float i = skyboxIllumination;
    const float f = k.skyAlpha;
    if (k.skyOn) {
        setActiveIfPresent(MilkyWaySkybox, true);
        // The tint itself stays in backgroundColor so that the next frame compares like with
        // like; only the applied colour carries the sky's fade.
        if (MilkyWayMaterial)
            MilkyWayMaterial->color = glm::vec4(i * backgroundColor.r, i * backgroundColor.g,
                                                i * backgroundColor.b, f * i);
        // The disc plane fades in as the sky sphere fades out: at f = 0.25 its alpha is 0.75. At f
        // = 1 it would be fully transparent, so it is switched off.
        if (f < 1) {
            if (MilkyWayPlaneMaterial) MilkyWayPlaneMaterial->color = glm::vec4(1, 1, 1, 1 - f);
            setActiveIfPresent(MilkyWayPlane, true);
        } else {
            setActiveIfPresent(MilkyWayPlane, false);
        }
    } else {
        if (MilkyWayPlaneMaterial) MilkyWayPlaneMaterial->color = glm::vec4(1.0f);
        setActiveIfPresent(MilkyWaySkybox, false);
        setActiveIfPresent(MilkyWayPlane, true);
    }

    const float scale = Globals::Scale;
    const bool stars = k.nearbyStars > 0 && Globals::config_stars;
    setActiveIfPresent(NearbyStars, stars);
    if (stars) {
        const float r = k.nearbyStars * scale * 0.003f;
        resize(NearbyStarfield, r, r / 10);
    }

    const bool localNebula = k.localNebula > 0 && Globals::config_clouds;
    setActiveIfPresent(LocalNebula, localNebula);
    if (localNebula) {
        const float r = k.localNebula * scale * 0.2f;
        resize(LocalNebulaStarfield, r, r / 10);
    }

    const bool galacticNebula = k.milkyWayNebula > 0 && Globals::config_clouds;
    setActiveIfPresent(MilkyWayNebula, galacticNebula);
    setActiveIfPresent(MilkyWayNucleus, galacticNebula);
    if (galacticNebula) {
        const float r = k.milkyWayNebula * scale * 0.05f;
        // Only the largest radius is tuned for these two; the smallest follows as a tenth,
        // as for every other layer.
        resize(MilkyWayNebulaStarfield, r, r / 10);
        // Keeps the one-to-ten ratio: with factor and scale both 1, r is 0.05 and the nucleus gets
        // 6 and 0.6.
        resize(MilkyWayNucleusStarfield, 120 * r, 12 * r);
    }

    const bool galaxies = Globals::config_galaxies;
    const bool nearbyGalaxies = k.nearbyGalaxies > 0 && galaxies;
    setActiveIfPresent(NearbyGalaxies, nearbyGalaxies);
    if (nearbyGalaxies) {
        const float r = k.nearbyGalaxies * scale * 0.002f;
        resize(NearbyGalaxyfield, r, r / 10);
        for (Starfield* field : nearbyGalaxyStarfields) resize(field, r, r / 10);
    }

    const bool virgo = k.virgoSupercluster > 0 && galaxies;
    setActiveIfPresent(VirgoSupercluster, virgo);
    if (virgo && VirgoSuperclusterClouds) {
        // Only the largest radius follows the factor here; the smallest keeps the value the field
        // already has.
        VirgoSuperclusterClouds->largestStarRadius = k.virgoSupercluster * scale;
        VirgoSuperclusterClouds->rebuild();
    }

    if (k.superclusters > 0 && galaxies) {
        if (SuperclusterClouds) {
            SuperclusterClouds->largestStarRadius = k.superclusters * scale * 0.04f;
            SuperclusterClouds->rebuild();
        }
        setActiveIfPresent(Superclusters, true);
        setActiveIfPresent(ObservableUniverseGroup, true);
    } else {
        setActiveIfPresent(Superclusters, false);
        setActiveIfPresent(ObservableUniverseGroup, false);
        // Start hid this group; it comes on once the superclusters are not drawn, and the other
        // branch leaves it as it is.
        setActiveIfPresent(MilkyWayGroup, true);
    }

    setActiveIfPresent(VirgoSuperclusterGroup, (nearbyGalaxies || virgo) && galaxies);
}
