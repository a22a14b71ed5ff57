/*
 * Builds and runs the fleet: each launch copies a scene object under the universe root, hands it
 * to a new Spaceship record to set up, and appends that record to the list. Mission and
 * free-flight launches keep the record only if its flag shows the launch took; otherwise the
 * copied object is destroyed again. The record count rises with every append, so it matches the
 * vector's size, and the date check, per-frame update and lookups loop up to it. Launches may come
 * before the component's Start, because making an object first makes sure the template is there.
 */
#include "SpaceObjects/SpaceshipList.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipMarker.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpriteRenderer.h"


namespace {

// The hull stands in for the staged models: a spacecraft is seen as a small grey spindle,
// 20 m across, with its marker sprite for when it is too far to see.
constexpr float HullRadius = 20.0f;  // m

// The result of fromCivil is dereferenced without a test, so the arguments must form a valid date.
DateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return *DateTime::fromCivil(y, mo, d, h, mi, s, 0, DateTime::Kind::Utc);
}

struct SatelliteRow {
    const char* name;
    const char* model;  ///< the fleet's template of its model
    bool aroundSun;
    DateTime start;
    DateTime end;
    double period, semimajorAxis, eccentricity, inclination, node, argPeriapsis;
};

// The template is set inactive because it exists to be copied, not to be seen as a craft of its
// own.
GameObject& makeTemplate(GameObject& fleet) {
    GameObject& craft = fleet.createChild("Spaceship");
    craft.setActive(false);
    SpaceObject& body = craft.addComponent<SpaceObject>();
    body.objectType = spaceObjectType::SPACESHIP;
    body.radius = HullRadius;
    GameObject& hull = craft.createChild("Hull");
    // Long along the model's forward axis, the way it flies.
    hull.transform().setLocalScale(glm::vec3(HullRadius * 0.3f, HullRadius * 0.3f, HullRadius));
    MeshRenderer& mesh = hull.addComponent<MeshRenderer>();
    mesh.mesh = MeshRenderer::MeshKind::Sphere;
    mesh.material.colors = {glm::vec4(0.78f, 0.78f, 0.8f, 1.0f)};
    SpaceshipMarker::addTo(craft);
    return craft;
}

GameObject& makePlatform(GameObject& fleet, const char* name) {
    GameObject& pad = fleet.createChild(name);
    pad.setActive(false);
    MeshRenderer& mesh = pad.addComponent<MeshRenderer>();
    mesh.mesh = MeshRenderer::MeshKind::Disc;
    mesh.material.colors = {glm::vec4(0.35f, 0.35f, 0.38f, 1.0f)};
    return pad;
}

}  // namespace

SpaceshipList::SpaceshipList() = default;

// The records are held by unique_ptr and cannot be copied, so only the base is passed on. The
// counts start at 0 and the pointers at null, which lets start() look up the copy's own children.
SpaceshipList::SpaceshipList(const SpaceshipList& other) : ComponentOf(other) {}

SpaceshipList::~SpaceshipList() {
    // Only the registered list clears the global; destroying another copy must leave it alone.
    if (Universe::spaceshipList == this) Universe::spaceshipList = nullptr;
}

void SpaceshipList::Start() {
    start();
}

void SpaceshipList::start() {
    // The template is assigned last, so a non-null value means all three children have been taken.
    if (spaceshipSceneObject) return;
    GameObject& fleet = gameObject();
    // A scene without the pads and the template gets the plain ones.
    if (fleet.transform().childCount() == 0) makePlatform(fleet, "LiftOffPlatform");
    if (fleet.transform().childCount() == 1) makePlatform(fleet, "LandingPlatform");
    if (fleet.transform().childCount() == 2) makeTemplate(fleet);
    liftOffPlatform = fleet.child(0);
    landingPlatform = fleet.child(1);
    spaceshipSceneObject = fleet.child(2);
    // Room for a full fleet of 100 plus the six satellites, which skip the capacity test.
    spaceships_.reserve(MAX_SPACESHIPS + 6);
}

GameObject* SpaceshipList::newSpaceshipObject(const std::string& name, GameObject* model) {
    start();
    GameObject* root = Universe::observableUniverse;
    Scene* scene = gameObject().scene();
    // A satellite is a copy of its own model when the scene has one.
    GameObject* source = model ? model : spaceshipSceneObject;
    if (!root || !scene || !source) return nullptr;
    GameObject& copy = scene->instantiate(*source, &root->transform());
    copy.name = name;
    return &copy;
}

Spaceship* SpaceshipList::launchSpaceship() {
    // At 99 records one more launch passes and makes 100; at 100 it is refused before any object
    // is made.
    if (nSpaceships > MAX_SPACESHIPS - 1) return nullptr;
    GameObject* object = newSpaceshipObject("Spaceship");
    if (!object) return nullptr;
    auto craft = std::make_unique<Spaceship>();
    craft->launchSpaceship(*object, missionParts(SpaceshipDesignScreen::spaceshipModelType));
    if (!craft->spaceshipLaunched) {
        // The plan named bodies this universe lacks; nothing is kept.
        if (Scene* scene = object->scene()) scene->destroy(*object);
        return nullptr;
    }
    spaceships_.push_back(std::move(craft));
    ++nSpaceships;
    ++spaceshipCounter;
    return spaceships_.back().get();
}

Spaceship* SpaceshipList::launchFreeFlightSpaceship(SpaceshipModelType model) {
    Globals::selectedLagrangePoint = LagrangePoint::None;
    if (nSpaceships > MAX_SPACESHIPS - 1) return nullptr;
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    // Tested before the object is copied, so this exit has nothing to destroy.
    if (!camera || !camera->targetComponent) return nullptr;
    GameObject* object = newSpaceshipObject("Spaceship");
    if (!object) return nullptr;
    auto craft = std::make_unique<Spaceship>();
    const SpaceshipModelParts parts = freeFlightParts(model);
    craft->launchFreeFlightSpaceship(*object, parts.spaceshipModules, parts.lander, model);
    // Success is read from spaceshipFlying here, where a planned mission reads spaceshipLaunched.
    if (!craft->spaceshipFlying) {
        if (Scene* scene = object->scene()) scene->destroy(*object);
        return nullptr;
    }
    spaceships_.push_back(std::move(craft));
    ++nSpaceships;
    ++spaceshipCounter;
    return spaceships_.back().get();
}

void SpaceshipList::launchArtificialSatellites() {
    const SatelliteRow rows[] = {
        {"ISS", "ISS", false, utc(1998, 11, 20), DateTime::maxValue(), 0, 6783000, 0.0001945, 28.2003,
         89.4809, 245.8628},
        {"Hubble", "Hubble", false, utc(1990, 4, 24), DateTime::maxValue(), 0, 6917500, 0.000287, 28.47,
         176.23, 82.61},
        {"TESS", "TESS", false, utc(2018, 4, 18, 22, 51), DateTime::maxValue(), 0, 2.4e8, 0.55, 37, 0, 0},
        {"James Webb", "JamesWebb", false, utc(2021, 12, 25, 13, 20), DateTime::maxValue(), 31558152,
         1.477978e9, 0, -23.439, 0, 94},
        {"Kepler", "Kepler", true, utc(2009, 3, 7, 3, 49, 57), DateTime::maxValue(), 0, 151589673774.28482,
         0.036116, 0.44747, -11.26064, 294.04},
        {"Sputnik 1", "Sputnik", false, utc(1957, 10, 4), utc(1958, 1, 4), 0, 6955000, 0.05201, 65.1, 45, 20},
    };
    // Each row picks the Sun or the Earth as its parent body, and copies its own model or, when
    // modelTemplate finds none, the plain template. Records are appended in row order.
    for (const SatelliteRow& row : rows) {
        SpaceObject* parent = row.aroundSun ? Universe::sun : Universe::earth;
        // A missing parent drops only this row; the others may orbit the other body.
        if (!parent) continue;
        GameObject* object = newSpaceshipObject(row.name, modelTemplate(row.model));
        // Without a universe root or scene the later rows would fail as well, so the loop ends.
        // Records already added stay.
        if (!object) return;
        auto craft = std::make_unique<Spaceship>();
        craft->launchArtificialSatellite(*object, parent, row.name, row.start, row.end,
                                         row.period, row.semimajorAxis, row.eccentricity,
                                         row.inclination, row.node, row.argPeriapsis);
        spaceships_.push_back(std::move(craft));
        ++nSpaceships;
    }
}

bool SpaceshipList::busyLaunchDate(DateTime launchDate) const {
    for (int i = 0; i < nSpaceships; ++i) {
        // The gap is signed, in ticks, so both sides are tested. Half a second before or after a
        // lift-off counts as busy, while exactly one second apart is free.
        const int64_t gap = spaceships_[static_cast<size_t>(i)]->liftOffDate - launchDate;
        if (gap > -DateTime::TicksPerSecond && gap < DateTime::TicksPerSecond) return true;
    }
    return false;
}

void SpaceshipList::updateSpaceships() {
    for (int i = 0; i < nSpaceships; ++i)
        spaceships_[static_cast<size_t>(i)]->updateSpaceshipPosition();
}

Spaceship* SpaceshipList::getSpaceship(int i) const {
    // The index is checked while still signed; a negative one cast to size_t would become a huge
    // index.
    if (i < 0 || i >= nSpaceships) return nullptr;
    return spaceships_[static_cast<size_t>(i)].get();
}

Spaceship* SpaceshipList::findSpaceship(const GameObject* object) const {
    // Without this test, null would match a record whose model object is null.
    if (!object) return nullptr;
    for (int i = 0; i < nSpaceships; ++i)
        if (spaceships_[static_cast<size_t>(i)]->spaceshipModelObject == object)
            return spaceships_[static_cast<size_t>(i)].get();
    return nullptr;
}
