/*
 * Lays out the sky beyond the star systems as one tree of objects and loads the real star
 * catalogue separately. build works in equatorial axes centred on the Sun: direction turns sky
 * coordinates into a unit vector, metres scales it, and addField and addNamedBody put seeded
 * points and a nameable body on the resulting object. Objects under the layers' object are placed
 * through the inverse of its sky orientation, while the labels, galaxies and larger groups use the
 * directions as they are. loadStars touches no scene object and shares each parsed file through a
 * static map.
 */
#include "app/assembly/SkyContent.h"

#include "CatalogueStars.h"
#include "SkyNames.h"
#include "GalaxyManager.h"
#include "SkyboxManager.h"
#include "SpaceObjects/LabelObject.h"
#include "SpaceObjects/SpaceObject.h"
#include "StarCatalogue.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/StarPoints.h"
#include "platform/scene/Starfield.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

constexpr double LightYear = 9.4607304725808e15;  // m

// Where the Milky Way's centre and pole lie on the sky (J2000), and the Sun's distance
// from the centre.
constexpr float GalacticCentreRA = 266.405f, GalacticCentreDec = -28.936f;
constexpr float GalacticPoleRA = 192.859f, GalacticPoleDec = 27.128f;
// Measured from the Sun, which sits at the origin of this sky, so everything centred on the galaxy
// is pushed out by this distance while the nearby layers stay at the origin.
constexpr double GalacticCentreDistance = 26'000;  // ly
constexpr double MilkyWayRadius = 50'000;          // ly
// The Virgo cluster, near the heart of the supercluster we sit at the edge of.
constexpr float VirgoRA = 187.70f, VirgoDec = 12.39f;
constexpr double VirgoDistance = 53.8e6;             // ly
constexpr double VirgoSuperclusterRadius = 55e6;     // ly
constexpr double ObservableUniverseRadius = 46.5e9;  // ly

// Shortest turn that takes one unit vector onto another. The cross product gives the axis and the
// sine, the dot product the cosine, and atan2 of the two stays accurate near 0° and 180°, where
// acos would lose digits.
glm::quat turnBetween(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 axis = glm::cross(from, to);
    const float s = glm::length(axis);
    const float c = glm::dot(from, to);
    // Parallel or opposite vectors leave no axis to divide by. The half turn about x is right only
    // when `from` is perpendicular to x, as the +y passed by build is.
    if (s < 1e-7f)
        return c > 0 ? glm::quat(1, 0, 0, 0) : glm::angleAxis(3.14159265f, glm::vec3(1, 0, 0));
    return glm::angleAxis(std::atan2(s, c), axis / s);
}

// The extent is in the object's own axes, with y as the thin one for flattened fields, so the
// caller's rotation decides which way the field lies. The seed fixes the pattern, so two fields of
// one kind should not share it.
Starfield& addField(GameObject& object, Starfield::Kind kind, int count, uint32_t seed,
                    const glm::vec3& extent, const glm::vec4& color) {
    Starfield& field = object.addComponent<Starfield>();
    field.kind = kind;
    field.starCount = count;
    field.seed = seed;
    field.extent = extent;
    field.color = color;
    return field;
}

/// A body the labels can name: an uninitialised SpaceObject of a sky type with a label child.
void addNamedBody(GameObject& object, spaceObjectType type, double radiusMetres) {
    SpaceObject& body = object.addComponent<SpaceObject>();
    body.objectType = type;
    body.radius = static_cast<float>(radiusMetres);
    object.createChild("Label").addComponent<LabelObject>();
}

// Multiplies in double and narrows at the end. The largest value here, 46.5e9 light years, is
// about 4.4e26 m and fits a float, but squaring even the Milky Way's 4.7e20 m overflows one.
// Normalise or measure directions before scaling them, as build does.
float metres(double lightYears) {
    return static_cast<float>(lightYears * LightYear);
}

}  // namespace

const std::vector<SkyContent::NearbyGalaxy>& SkyContent::nearbyGalaxies() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The order matters beyond the child order: build numbers the seeds along this list, so an
    // entry inserted in the middle changes the look of every galaxy after it.
    static const std::vector<NearbyGalaxy> galaxies = {
        {"Andromeda Galaxy", 10.6847f, 41.2690f, 2.537e6, 110'000, 0.25f},
        {"Triangulum Galaxy", 23.4621f, 30.6599f, 2.73e6, 30'000, 0.3f},
        {"Large Magellanic Cloud", 80.8942f, -69.7561f, 163'000, 7'000, 0.5f},
        {"Small Magellanic Cloud", 13.1867f, -72.8286f, 200'000, 3'500, 0.6f},
        {"Sagittarius Dwarf Galaxy", 283.8313f, -30.5453f, 70'000, 5'000, 0.4f},
        {"Barnard's Galaxy", 296.2358f, -14.8031f, 1.63e6, 3'500, 0.6f},
        {"Messier 32", 10.6743f, 40.8652f, 2.49e6, 3'250, 0.8f},
        {"Messier 110", 10.0921f, 41.6853f, 2.69e6, 8'500, 0.6f},
    };
    return galaxies;
}

// Declination gives the height on y, and its cosine shrinks the circle that right ascension runs
// round in x and z. The galactic centre at 266.405°, -28.936° comes out near (-0.055, -0.484,
// -0.873).
glm::vec3 SkyContent::direction(float rightAscensionDegrees, float declinationDegrees) {
    const double a = rightAscensionDegrees * 3.14159265358979323846 / 180.0;
    const double d = declinationDegrees * 3.14159265358979323846 / 180.0;
    return glm::vec3(static_cast<float>(std::cos(d) * std::cos(a)), static_cast<float>(std::sin(d)),
                     static_cast<float>(std::cos(d) * std::sin(a)));
}

GameObject& SkyContent::build(GameObject& parent) {
    GameObject& manager = parent.createChild("Galaxy Manager");

    // The Milky Way's disc in the equatorial frame: its normal points at the galactic pole.
    const glm::vec3 pole = direction(GalacticPoleRA, GalacticPoleDec);
    const glm::vec3 centre =
        direction(GalacticCentreRA, GalacticCentreDec) * metres(GalacticCentreDistance);
    // The pole's declination of 27.128° puts it 62.872° away from +y, and that is the angle of
    // this turn. Any spin left about the pole does not matter to the layers' bounds, because their
    // x and z extents are equal.
    const glm::quat discTurn = turnBetween(glm::vec3(0, 1, 0), pole);
    // The layers' object is turned by the sky orientation when it starts, so their own
    // placement is given in that turned frame.
    const glm::quat intoLayers = glm::inverse(SkyboxManager::orientation());

    GameObject& milkyWay = manager.createChild("Milky Way Group");
    GameObject& layers = milkyWay.createChild("Milky Way Layers");
    layers.addComponent<SkyboxManager>();

    GameObject& nearbyStars = layers.createChild("Nearby Stars");
    nearbyStars.transform().setLocalRotation(intoLayers * discTurn);
    addField(nearbyStars, Starfield::Kind::Elliptical, 6000, 1101u,
             glm::vec3(metres(1000), metres(300), metres(1000)), glm::vec4(1.0f, 0.95f, 0.9f, 1));

    // Stays at the origin rather than the galactic centre, so the sphere surrounds the Sun evenly;
    // its faces are turned inwards to be seen from there.
    GameObject& skybox = layers.createChild("Milky Way Skybox");
    skybox.transform().setLocalScale(glm::vec3(metres(MilkyWayRadius)));
    MeshRenderer& sky = skybox.addComponent<MeshRenderer>();
    sky.mesh = MeshRenderer::MeshKind::Sphere;
    sky.insideOut = true;
    sky.material.kind = Material::SurfaceKind::Sky;
    sky.material.lighting = Material::Lighting::Unlit;
    sky.material.seed = 2001u;
    sky.material.colors = {glm::vec4(0.9f, 0.85f, 0.75f, 1), glm::vec4(0.35f, 0.3f, 0.4f, 1)};

    GameObject& plane = layers.createChild("Milky Way Plane");
    plane.transform().setLocalPosition(intoLayers * centre);
    plane.transform().setLocalRotation(intoLayers * discTurn);
    plane.transform().setLocalScale(glm::vec3(metres(MilkyWayRadius)));
    MeshRenderer& disc = plane.addComponent<MeshRenderer>();
    disc.mesh = MeshRenderer::MeshKind::Disc;
    disc.material.kind = Material::SurfaceKind::Disc;
    disc.material.lighting = Material::Lighting::Unlit;
    disc.material.seed = 2002u;
    disc.material.colors = {glm::vec4(1.0f, 0.92f, 0.8f, 1), glm::vec4(0.55f, 0.65f, 1.0f, 1)};

    GameObject& localNebula = layers.createChild("Local Nebula");
    localNebula.transform().setLocalRotation(intoLayers * discTurn);
    addField(localNebula, Starfield::Kind::Nebula, 3000, 1201u,
             glm::vec3(metres(150), metres(100), metres(150)), glm::vec4(0.6f, 0.7f, 1.0f, 0.5f));

    GameObject& nebula = layers.createChild("Milky Way Nebula");
    nebula.transform().setLocalPosition(intoLayers * centre);
    nebula.transform().setLocalRotation(intoLayers * discTurn);
    addField(nebula, Starfield::Kind::Nebula, 20000, 1301u,
             glm::vec3(metres(MilkyWayRadius), metres(1000), metres(MilkyWayRadius)),
             glm::vec4(0.8f, 0.8f, 1.0f, 0.6f));

    GameObject& nucleus = layers.createChild("Milky Way Nucleus");
    nucleus.transform().setLocalPosition(intoLayers * centre);
    nucleus.transform().setLocalRotation(intoLayers * discTurn);
    addField(nucleus, Starfield::Kind::Nebula, 8000, 1401u,
             glm::vec3(metres(6000), metres(4000), metres(6000)), glm::vec4(1.0f, 0.85f, 0.6f, 1));

    // A sibling of the layers' object, not its child, so it is not turned with them and takes the
    // centre without intoLayers. Moving it under the layers would need the same correction as the
    // plane.
    GameObject& milkyWayLabel = milkyWay.createChild("Milky Way");
    milkyWayLabel.transform().setLocalPosition(centre);
    addNamedBody(milkyWayLabel, spaceObjectType::GALAXY, metres(MilkyWayRadius));

    GameObject& virgoGroup = manager.createChild("Virgo Supercluster Group");
    GameObject& nearby = virgoGroup.createChild("Nearby Galaxies");
    // The faint dwarfs of the Local Group as one field about the Milky Way and Andromeda.
    addField(nearby, Starfield::Kind::Elliptical, 600, 1501u,
             glm::vec3(metres(5e6), metres(3e6), metres(5e6)), glm::vec4(0.9f, 0.9f, 1.0f, 1));
    // Raised before each use, so the galaxies get 1601, 1602 and so on in list order, clear of the
    // fixed seeds around them.
    uint32_t seed = 1600u;
    for (const NearbyGalaxy& g : nearbyGalaxies()) {
        GameObject& galaxy = nearby.createChild(g.name);
        galaxy.transform().setLocalPosition(direction(g.rightAscension, g.declination) *
                                            metres(g.distance));
        // The y extent is the radius times the flattening: Andromeda gets 110,000 light years
        // across its plane and 27,500 along y. These fields are not rotated, so all of them lie
        // flat to the celestial equator.
        addField(galaxy, Starfield::Kind::Elliptical, 1500, ++seed,
                 glm::vec3(metres(g.radius), metres(g.radius * g.flattening), metres(g.radius)),
                 glm::vec4(1.0f, 0.95f, 0.85f, 1));
        addNamedBody(galaxy, spaceObjectType::GALAXY, metres(g.radius));
    }

    GameObject& virgo = virgoGroup.createChild("Virgo Supercluster");
    virgo.transform().setLocalPosition(direction(VirgoRA, VirgoDec) * metres(VirgoDistance));
    addField(virgo, Starfield::Kind::Elliptical, 12000, 1701u,
             glm::vec3(metres(VirgoSuperclusterRadius), metres(VirgoSuperclusterRadius * 0.3),
                       metres(VirgoSuperclusterRadius)),
             glm::vec4(0.85f, 0.9f, 1.0f, 1));
    addNamedBody(virgo, spaceObjectType::SUPERCLUSTER, metres(VirgoSuperclusterRadius));

    GameObject& universe = manager.createChild("Observable Universe Group");
    GameObject& superclusters = universe.createChild("Observable Universe");
    addField(superclusters, Starfield::Kind::Nebula, 40000, 1801u,
             glm::vec3(metres(ObservableUniverseRadius)), glm::vec4(0.8f, 0.85f, 1.0f, 1));
    addNamedBody(superclusters, spaceObjectType::UNIVERSE, metres(ObservableUniverseRadius));

    // The real stars after the three groups the manager takes by index.
    GameObject& stars = manager.createChild("Catalogue Stars");
    stars.addComponent<StarPoints>();
    stars.addComponent<CatalogueStars>();
    stars.addComponent<SkyNames>();

    // Added last, when its children already stand in order: 0 the Milky Way, 1 the Virgo group, 2
    // the observable universe, 3 the catalogue stars. A new child belongs after these, or the
    // indices shift.
    manager.addComponent<GalaxyManager>();
    return manager;
}

std::shared_ptr<const StarCatalogue> SkyContent::loadStars(const Resources& resources,
                                                           std::string* error) {
    // Parsed once per file: every scene built in a run shares the same stars.
    static std::map<std::filesystem::path, std::shared_ptr<const StarCatalogue>> loaded;
    for (const std::filesystem::path& root : resources.roots()) {
        const std::filesystem::path file = root / "content" / StarsFile;
        std::error_code ec;
        // The error_code overload reports an unreadable path as no file instead of throwing, and
        // the search goes on to the next root.
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        if (auto it = loaded.find(file); it != loaded.end()) return it->second;
        std::ifstream in(file, std::ios::binary);
        // Binary mode keeps newline translation from altering the bytes. The extra parentheses
        // stop the line from being parsed as a function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto parsed = StarCatalogue::parse(bytes, file.string(), error);
        // A damaged file ends the search: later roots are not tried, so the message from the
        // parser reaches the caller instead of being hidden by another copy.
        if (!parsed) return nullptr;
        auto shared = std::make_shared<const StarCatalogue>(std::move(*parsed));
        loaded.emplace(file, shared);
        return shared;
    }
    if (error) *error = std::string("content/") + StarsFile + " is missing: the sky has no real stars";
    return nullptr;
}
