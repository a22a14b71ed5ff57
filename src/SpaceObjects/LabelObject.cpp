/*
 * Decides each frame whether a body's name is worth showing at the present view distance, and
 * sizes and places the text beside the body. Start finds the parent body and the text component;
 * until it has run, Update returns at once. Update then asks labelSize for a factor in metres,
 * where 0 means hidden, and uses it for both the visibility and the scale. The view, the camera
 * and the list of systems are read from the shared Universe state, while the placed flag and the
 * screen box are left untouched here.
 */
#include "SpaceObjects/LabelObject.h"

#include "Constants.h"
#include "Globals.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TextLabel.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

constexpr double SolarSystemLimit = 2.9919998e13;  // 200 AU
constexpr double StarSystemBandEnd = 3.784292e19;  // 4000 ly
constexpr double GalaxyLabelLimit = 1.4191096e23;  // 15 million ly
constexpr double SuperclusterLabelLimit = 4.7303655e25;
// A lower bound, unlike the limits above: between 4.73e25 and 4.4e26 m neither the supercluster
// nor the universe is named.
constexpr double UniverseLabelStart = 4.4e26;
constexpr double NeighbourDistance = 9.4607306e17;  // 100 ly
// The label of this system is kept for the view from the next one: the two sit so close on
// the sky that both labels would overlap from anywhere else.
constexpr short PairedSystem = 1;
constexpr short PairedSystemViewer = 2;

glm::dvec3 worldMetres(const GameObject& object) {
    return glm::dvec3(object.transform().position()) / static_cast<double>(Globals::Scale);
}

// Subtracts local positions, so craft and parent must share a frame. Without a parent the 0 leaves
// the caller's maximum unchanged.
double distanceFromParent(const SpaceObject& craft) {
    if (!craft.parentSpaceObject) return 0;
    return glm::length(glm::dvec3(craft.transform().localPosition()) -
                       glm::dvec3(craft.parentSpaceObject->transform().localPosition()));
}

const GameObject* systemObject(short index) {
    if (index < 0 || index >= static_cast<short>(Universe::solarSystems.size())) return nullptr;
    return Universe::solarSystems[index].solarSystemObject;
}

}  // namespace

// A label without a parent gets an empty text and no body, which keeps labelSize at 0. The text
// starts disabled so nothing shows before the first Update.
void LabelObject::Start() {
    Transform* parent = transform().parent();
    parentObject = parent ? &parent->gameObject() : nullptr;
    parentComponent = parentObject ? parentObject->getComponent<SpaceObject>() : nullptr;
    text = parentObject ? parentObject->name : std::string();
    color = glm::vec4(1.0f);
    fontSize = 30;
    anchor = Anchor::UpperCenter;
    meshRender = gameObject().getComponent<TextLabel>();
    if (!meshRender) meshRender = &gameObject().addComponent<TextLabel>();
    meshRender->text = text;
    meshRender->color = color;
    meshRender->fontSize = fontSize;
    meshRender->anchor = TextLabel::Anchor::UpperCenter;
    meshRender->enabled = false;
}

float LabelObject::labelSize() const {
    const SpaceObject* body = parentComponent;
    const FrameView view = Universe::view();
    const GameObject* cameraObject = Universe::mainCamera;
    if (!body || !view.hasCamera || !view.target || !(view.scale > 0)) return 0;
    if (view.cinematic != CinematicModeStatus::Inactive) return 0;

    const SpaceObject* target = view.target;
    const bool targetIsCraft = target->objectType == spaceObjectType::SPACESHIP;
    double D = view.cameraDistance_m;
    if (targetIsCraft) D = std::max(D, distanceFromParent(*target));
    // The view's scale is set by the orbit the target sits on, not only by the zoom.
    if (body->objectType != spaceObjectType::SATELLITE) {
        const SpaceObject* orbiting = targetIsCraft ? target->parentSpaceObject : target;
        if (orbiting) D = std::max(D, orbiting->semimajorAxis);
    }
    const short S = target->solarSystemIndex();
    const double b = glm::length(worldMetres(*cameraObject) - worldMetres(gameObject()));
    // The test on S stops two bodies that both lack a system from counting as neighbours.
    const bool inTargetSystem = body->solarSystemIndex() == S && S >= 0;

    switch (body->objectType) {
        case spaceObjectType::STAR:
            if (D < SolarSystemLimit && inTargetSystem &&
                (body->semimajorAxis == 0 || 10 * body->semimajorAxis > D))
                return static_cast<float>(b);
            return 0;
        // With an orbit of 1.5e11 m the name shows while D is under 1.5e12 m. A target orbiting at
        // 4.5e12 m therefore hides it at any zoom.
        case spaceObjectType::PLANET:
            return 10 * body->semimajorAxis > D && inTargetSystem ? static_cast<float>(0.75 * b)
                                                                  : 0;
        case spaceObjectType::SATELLITE:
            return 10 * body->semimajorAxis > D && inTargetSystem ? static_cast<float>(0.5 * b) : 0;
        case spaceObjectType::STAR_SYSTEM: {
            const bool inBand = SolarSystemLimit < D && D < StarSystemBandEnd;
            if (!inBand && !Globals::selectSpaceshipTarget) return 0;
            const short own = body->solarSystemIndex();
            if (own < 0) return 0;
            if (own == S) return static_cast<float>(D);
            if (own == PairedSystem && S != PairedSystemViewer) return 0;
            const GameObject* targetObject = &target->gameObject();
            const double p = glm::length(worldMetres(*parentObject) - worldMetres(*targetObject));
            double e = NeighbourDistance;
            // The distance to system 0 replaces the 100 ly default only when neither system is
            // number 0 and that object exists.
            const GameObject* home = systemObject(0);
            if (S != 0 && own != 0 && home)
                e = glm::length(worldMetres(*parentObject) - worldMetres(*home));
            // A system 4 ly from the target keeps its name up to D = 20 ly; the default e caps
            // this at 500 ly.
            if (D <= 5 * p && D <= 5 * e) return static_cast<float>((own == 0 ? 0.75 : 0.5) * b);
            return 0;
        }
        case spaceObjectType::GALAXY:
            return D < GalaxyLabelLimit ? static_cast<float>(D) : 0;
        case spaceObjectType::SUPERCLUSTER:
            return D < SuperclusterLabelLimit ? static_cast<float>(D) : 0;
        case spaceObjectType::UNIVERSE:
            return D > UniverseLabelStart ? static_cast<float>(D) : 0;
        default:
            return 0;
    }
}

void LabelObject::Update() {
    if (!meshRender) return;
    const float k = labelSize();
    sizeFactor = k;
    visible = k > 0;
    meshRender->enabled = visible;
    // Past this point labelSize has already proved that the body and the camera exist, so both are
    // used unchecked.
    if (!visible) return;

    const Transform& cameraTransform = Universe::mainCamera->transform();
    const SpaceObject* body = parentComponent;
    const double b = glm::length(worldMetres(*Universe::mainCamera) - worldMetres(gameObject()));
    const float radius = body->objectType == spaceObjectType::STAR
                             ? body->getEffectiveRadius(static_cast<float>(b))
                             : body->radius;
    // The body's frame is in metres (the universe root carries the zoom), so the offset and
    // the scale are metres too; the camera's up is carried into that frame.
    glm::vec3 up = cameraTransform.up();
    if (const Transform* parent = transform().parent()) up = parent->inverseTransformDirection(up);
    // A zero vector is left as it is, since dividing by its length would give NaN positions.
    const float len = glm::length(up);
    if (len > 0) up /= len;
    // The 0.1 keeps a gap even for a radius of 0: 0.12 m below the centre.
    transform().setLocalPosition(-1.2f * (radius + 0.1f) * up);
    // As k grows with distance, the text keeps a steady apparent size: a planet's 0.75 b gives a
    // scale of 0.015 b.
    transform().setLocalScale(glm::vec3(0.02f * k));
    transform().setRotation(cameraTransform.rotation());
}
