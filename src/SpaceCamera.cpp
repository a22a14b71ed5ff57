#include "SpaceCamera.h"

#include "Constants.h"
#include "Globals.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/SpaceSurface.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Largest camera distance while the galaxies are hidden: 150,000 light years.
constexpr float MaxDistanceWithoutGalaxies = 1.4191096e21f;
constexpr float MaxDistanceWithGalaxies = 1.1e27f;
constexpr double HalfPi = 1.5707963267948966;
constexpr double RadToDeg = 57.29577951308232;

/// The altitude angle that puts the camera in the direction of v from the point looked at:
/// the camera's height is −sin(alt), so alt = π/2 − acos(−v.y / |v|).
float altitudeOf(const glm::dvec3& v, double length) {
    const double c = std::clamp(-v.y / length, -1.0, 1.0);
    return static_cast<float>(HalfPi - std::acos(c));
}

}  // namespace

void SpaceCamera::Start() {
    Universe::mainCamera = &gameObject();
    Universe::spaceCameraComponent = this;
    // Whoever renders the view may have given this object its projection already; taps and
    // the brightness of the view then see through it from the first frame.
    if (Camera* view = gameObject().getComponent<Camera>()) Universe::mainCameraComponent = view;
    directionArrow = gameObject().child(0);
    artificialHorizon = gameObject().child(1);
    spaceshipControlsCamera = gameObject().child(2);
    cockpit = gameObject().child(3);
    music = gameObject().getComponent<AudioSource>();
}

void SpaceCamera::Update() {
    if (!music) return;
    const bool playing = music->isPlaying();
    if (Globals::soundEnabled && !playing)
        music->play();
    else if (!Globals::soundEnabled && playing)
        music->stop();
}

void SpaceCamera::init(GameObject* newTarget, float distance) {
    takeTarget(newTarget);
    distanceFromTarget = distance;
    zoom(1.0f);
    placeCamera();
    Globals::brigtestObjectMagnitude = Universe::calculateBrightestObjectMagnitude();
}

void SpaceCamera::takeTarget(GameObject* newTarget) {
    target = newTarget;
    targetComponent = newTarget ? newTarget->getComponent<SpaceObject>() : nullptr;
}

float SpaceCamera::getMinDistance() const {
    if (!targetComponent) return 0;
    return targetComponent->radius * MIN_DISTANCE_RADIUS * Globals::Scale;
}

// ---------------------------------------------------------------------------------------
// Distance keeping
// ---------------------------------------------------------------------------------------

void SpaceCamera::zoom(float factor) {
    if (!target || !(factor > 0) || !std::isfinite(factor)) return;
    const float d = distanceFromTarget;
    distanceFromTarget = Constants::DefaultCameraDistance;
    const float m = getMinDistance();
    const float wanted = d / (factor * factor * factor);
    float a;
    if (wanted < m) {
        a = m;
    } else {
        MaxDistance =
            Globals::config_galaxies ? MaxDistanceWithGalaxies : MaxDistanceWithoutGalaxies;
        a = std::min(wanted, MaxDistance * Globals::Scale);
    }
    // A target of zero radius at zero distance would divide by zero; the scale stays.
    if (a > 0 && std::isfinite(a))
        Globals::Scale = Globals::Scale * Constants::DefaultCameraDistance / a;
    correctCameraDistance();
    Universe::centerAroundTarget(*target);
}

void SpaceCamera::correctCameraDistance() {
    if (Globals::Scale >= Constants::MaxScale) {
        // Very close views of small bodies bring the camera nearer than 1.06 units instead of
        // enlarging the scale further.
        distanceFromTarget *= Constants::MaxScale / Globals::Scale;
        Globals::Scale = Constants::MaxScale;
    } else if (distanceFromTarget > 0 && distanceFromTarget < Constants::DefaultCameraDistance) {
        Globals::Scale *= Constants::DefaultCameraDistance / distanceFromTarget;
        distanceFromTarget = Constants::DefaultCameraDistance;
    }
}

void SpaceCamera::zoomMax() {
    if (!target || !targetComponent || !(targetComponent->radius > 0)) return;
    Globals::Scale = distanceFromTarget / (MIN_DISTANCE_RADIUS * targetComponent->radius);
    correctCameraDistance();
    Universe::centerAroundTarget(*target);
}

// ---------------------------------------------------------------------------------------
// Orientation
// ---------------------------------------------------------------------------------------

void SpaceCamera::rotateCamera(float alt, float az) {
    angle_alt -= 0.95f * alt;
    // Over the pole the look-at frame would flip; the camera stops just short of it.
    if (angle_alt <= -HalfPi)
        angle_alt = -POLE_LIMIT;
    else if (angle_alt >= HalfPi)
        angle_alt = POLE_LIMIT;
    angle_az -= 0.95f * az;
}

void SpaceCamera::setOrientation(float alt, float az) {
    angle_alt = alt;
    angle_az = az;
    placeCamera();
}

std::optional<glm::vec2> SpaceCamera::daySideAngles(const SpaceObject& body) {
    if (body.objectType != spaceObjectType::PLANET && body.objectType != spaceObjectType::SATELLITE)
        return std::nullopt;
    const SpaceObject* star = body.parentStar;
    if (!star || star == &body) return std::nullopt;
    const glm::dvec3 toStar =
        glm::dvec3(star->transform().position()) - glm::dvec3(body.transform().position());
    const double length = glm::length(toStar);
    if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
    // A ringed planet is seen from the face of its rings that the star lights: with the star
    // south of the ring plane (Saturn from 2025 to 2039) the camera stands lower than the star
    // instead of higher, or the rings would show their dark face.
    float rise = DAY_SIDE_RISE;
    if (body.hasRings && body.surfaceComponent &&
        glm::dot(body.surfaceComponent->spinAxis(Globals::timeMs), toStar) < 0)
        rise = -DAY_SIDE_RISE;
    // The camera's height is −sin(alt): the star's own elevation, raised, is a lower alt.
    const double elevation = std::asin(std::clamp(toStar.y / length, -1.0, 1.0));
    const float alt =
        std::clamp(static_cast<float>(-elevation) - rise, -POLE_LIMIT, POLE_LIMIT);
    const float az = static_cast<float>(std::atan2(toStar.z, toStar.x)) + DAY_SIDE_TURN;
    return glm::vec2(alt, az);
}

void SpaceCamera::turnTowardsDaySide(float fraction) {
    if (!daySideGlide_ || !targetComponent) return;
    const auto wanted = daySideAngles(*targetComponent);
    if (!wanted) {
        daySideGlide_ = false;
        return;
    }
    const double turn = std::remainder(double(wanted->y) - angle_az, 2 * 3.141592653589793);
    angle_alt += (wanted->x - angle_alt) * fraction;
    angle_az += static_cast<float>(turn) * fraction;
    if (fraction >= 1.0f) daySideGlide_ = false;
}

// ---------------------------------------------------------------------------------------
// Targets
// ---------------------------------------------------------------------------------------

void SpaceCamera::setNewTarget(GameObject* newTarget) {
    if (!newTarget) return;
    takeTarget(newTarget);
    doubleClick = false;
    zoom(1.0f);
    Globals::launchWindowOrigin = targetComponent;
    Globals::updateLaunchWindow = true;
}

void SpaceCamera::selectNewTarget(GameObject* object) {
    if (!object) return;
    if (object == target) {
        // A lone star's barycentre is a point in empty space next to the star; seen from
        // within the system, a second tap on it means the star.
        const SpaceObject* body = targetComponent;
        if (body && body->objectType == spaceObjectType::STAR_SYSTEM) {
            const bool near = distanceFromTarget < Globals::Scale * Constants::InterstellarSpace;
            const short s = body->solarSystemIndex();
            if (((body->nChildren == 1 && near) || body->nChildren == 0) && s >= 0 &&
                s < static_cast<short>(Universe::solarSystems.size()) &&
                !Universe::solarSystems[s].stars.empty()) {
                if (SpaceObject* star = Universe::solarSystems[s].stars[0].starComponent) {
                    takeTarget(&star->gameObject());
                    Globals::launchWindowOrigin = targetComponent;
                    Globals::updateLaunchWindow = true;
                }
            }
        }
        doubleClick = true;
    } else {
        takeTarget(object);
        // A zoom-in still running on the old target must not carry over to the new one:
        // the new target is glided to first.
        doubleClick = false;
        // Arriving on the night side would show a dark disc: the glide swings round to the
        // side the star lights.
        daySideGlide_ = true;
        Globals::launchWindowOrigin = targetComponent;
        Globals::updateLaunchWindow = true;
    }
    Globals::movingCamera = true;
}

// ---------------------------------------------------------------------------------------
// Cockpit
// ---------------------------------------------------------------------------------------

void SpaceCamera::zoomCockpit() {
    if (!target) return;
    Globals::Scale = distanceFromTarget / COCKPIT_DISTANCE;
    correctCameraDistance();
    Universe::centerAroundTarget(*target);
    if (targetComponent && targetComponent->objectType == spaceObjectType::SPACESHIP &&
        !targetInFreeFlight()) {
        tmp_angle_alt = angle_alt;
        tmp_angle_az = angle_az;
        angle_alt = 0;
        angle_az = 0;
    }
}

void SpaceCamera::exitCockpitMode() {
    if (targetComponent && targetComponent->objectType == spaceObjectType::SPACESHIP &&
        !targetInFreeFlight()) {
        angle_alt = tmp_angle_alt;
        angle_az = tmp_angle_az;
    }
}

bool SpaceCamera::targetInFreeFlight() const {
    const Spaceship* craft = targetComponent ? targetComponent->spaceshipObject : nullptr;
    return craft && craft->freeFlightMode;
}

const Transform* SpaceCamera::spacecraftModel() const {
    // The spacecraft's scene object carries its model (the plain hull until the staged
    // models exist).
    const Spaceship* craft = targetComponent ? targetComponent->spaceshipObject : nullptr;
    if (craft && craft->spaceshipModelObject) return &craft->spaceshipModelObject->transform();
    return target ? &target->transform() : nullptr;
}

void SpaceCamera::setSpaceshipDestination(GameObject& object) {
    Spaceship* craft = targetComponent ? targetComponent->spaceshipObject : nullptr;
    SpaceObject* body = object.getComponent<SpaceObject>();
    if (craft && body) craft->destinationObject = body;
}

// ---------------------------------------------------------------------------------------
// Frame update
// ---------------------------------------------------------------------------------------

void SpaceCamera::UpdateCameraPosition() {
    checkTouchInput();
    updateFlightInstruments();
    if (!target) return;

    if (approaching_) approachAfterGlide();
    if (Globals::movingCamera) {
        moveCamera();
    } else {
        if (!placeAtLagrangePoint() && (Vaz != 0 || Vzoom != 0)) {
            angle_az += Vaz;
            zoom(1.0f + Vzoom);
        }
        Universe::centerAroundTarget(*target);
    }
    correctCameraDistance();

    if (Globals::cockpitMode) {
        placeInCockpit();
        return;
    }
    setActiveIfPresent(cockpit, false);
    placeCamera();
    distanceFromTarget_m = distanceFromTarget / Globals::Scale;
    Globals::brigtestObjectMagnitude = Universe::calculateBrightestObjectMagnitude();
}

void SpaceCamera::flyTo(GameObject* object) {
    if (!object) return;
    selectNewTarget(object);
    const SpaceObject* body = object->getComponent<SpaceObject>();
    const bool hasSurface = body && (body->objectType == spaceObjectType::STAR ||
                                     body->objectType == spaceObjectType::PLANET ||
                                     body->objectType == spaceObjectType::SATELLITE);
    approaching_ = hasSurface ? object : nullptr;
}

void SpaceCamera::approachAfterGlide() {
    if (target != approaching_) {
        approaching_ = nullptr;  // another target was chosen meanwhile
        return;
    }
    if (Globals::movingCamera) return;
    GameObject* body = approaching_;
    approaching_ = nullptr;
    selectNewTarget(body);  // the second tap: come in close
}

void SpaceCamera::moveCamera() {
    const int64_t elapsed = Globals::newTime - Globals::timeClickTicks;
    const float fps = Globals::fps > 0 ? Globals::fps : 1.0f;

    if (doubleClick) {
        // About 1.6 times closer per frame at 60 frames per second.
        zoom(1.0f + 0.2f * std::pow(10.0f, -4.0f / fps));
        const float m = getMinDistance();
        if (elapsed > ZOOM_IN_TIMEOUT || distanceFromTarget <= m * (1.0f + 1e-5f)) {
            zoomMax();
            doubleClick = false;
            Globals::movingCamera = false;
        }
        Universe::centerAroundTarget(*target);
        return;
    }

    const glm::vec3 t = target->transform().localPosition();
    const float remaining = glm::length(t);
    if (!(remaining > 0) || !std::isfinite(remaining)) {
        Globals::movingCamera = false;
        return;
    }
    glm::vec3 step = t;
    if (elapsed > MOVEMENT_TIMEOUT || remaining < 0.1f)
        Globals::movingCamera = false;
    else
        step = t * std::sqrt(1.0f - std::pow(10.0f, -1.0f / fps));

    // The camera keeps its world position while the origin moves by the step: its angles
    // and distance are worked out again about the new origin.
    const glm::dvec3 c(getCameraPosition());
    const glm::dvec3 s = glm::dvec3(step) * static_cast<double>(Globals::Scale);
    const glm::dvec3 v = c - s;
    const double length = glm::length(v);
    if (length > 0) {
        angle_az = static_cast<float>(std::atan2(v.z, v.x));
        angle_alt = altitudeOf(v, length);
        distanceFromTarget = static_cast<float>(length);
    }
    // The angles turn with the same share of the way as the position, all of it at the end.
    turnTowardsDaySide(Globals::movingCamera ? float(glm::length(step) / remaining) : 1.0f);
    Universe::centerAroundPosition(step);
    if (distanceFromTarget > Constants::DefaultCameraDistance) {
        Globals::Scale *= Constants::DefaultCameraDistance / distanceFromTarget;
        distanceFromTarget = Constants::DefaultCameraDistance;
    }
}

bool SpaceCamera::placeAtLagrangePoint() {
    if (Globals::selectedLagrangePoint == LagrangePoint::None || !targetComponent) return false;
    const spaceObjectType type = targetComponent->objectType;
    if (type != spaceObjectType::PLANET && type != spaceObjectType::SATELLITE) return false;
    const glm::dvec3 L = targetComponent->getLagrangePoint(Globals::selectedLagrangePoint);
    const double length = glm::length(L);
    // A body without an orbit has no such point; the camera stays where it is.
    if (!(length > 0) || !std::isfinite(length)) return false;
    angle_az = static_cast<float>(std::atan2(L.z, L.x));
    angle_alt = altitudeOf(L, length);
    Globals::Scale = static_cast<float>(distanceFromTarget / length);
    return true;
}

void SpaceCamera::placeInCockpit() {
    Globals::brigtestObjectMagnitude = Constants::ThresholdApparentMagnitude;
    // The floating origin keeps the spacecraft at the world origin.
    transform().setPosition(glm::vec3(0.0f));
    const Transform* model = spacecraftModel();
    glm::vec3 forward(-1, 0, 0), up(0, 1, 0);
    if (!targetInFreeFlight() && model) {
        forward = model->forward();
        up = model->up();
    }
    transform().lookAt(forward, up);
    transform().rotate(glm::vec3(static_cast<float>(-angle_alt * RadToDeg),
                                 static_cast<float>(-angle_az * RadToDeg), 0.0f),
                       Space::Self);
    if (cockpit) {
        setActiveIfPresent(cockpit, true);
        if (model) {
            cockpit->transform().setPosition(glm::vec3(0.0f));
            cockpit->transform().lookAt(model->forward(), model->up());
        }
    }
}

void SpaceCamera::updateFlightInstruments() {
    // The direction arrow and the artificial horizon belong to free flight outside cinematic
    // mode; spacecraft in free flight come with the fleet, so for now they stay hidden.
    const bool show =
        targetComponent && targetComponent->objectType == spaceObjectType::SPACESHIP &&
        targetInFreeFlight() && Globals::cinematicModeStatus == CinematicModeStatus::Inactive;
    setActiveIfPresent(directionArrow, show);
    setActiveIfPresent(artificialHorizon, show);
    setActiveIfPresent(spaceshipControlsCamera, show);
}

glm::vec3 SpaceCamera::getCameraPosition() const {
    return transform().position();
}

glm::quat SpaceCamera::viewFrame() const {
    const Spaceship* craft = targetComponent ? targetComponent->spaceshipObject : nullptr;
    const SpaceObject* ground = craft ? craft->getParent() : nullptr;
    if (!ground || !(ground->radius > 0)) return glm::quat(1, 0, 0, 0);
    const glm::dvec3 offset = craft->offsetFromParent();
    const double height = glm::length(offset) / ground->radius;
    if (!(height < 1.5) || !(height > 0)) return glm::quat(1, 0, 0, 0);
    // A rocket on its pad, a lift-off and a landing read with the ground below and the
    // horizon level; higher up the orbit's picture keeps the sky's north up.
    const float share = static_cast<float>(std::clamp((1.5 - height) / 0.4, 0.0, 1.0));
    // The phase's offset may be kept in the turning body's own frame: the direction is the
    // scene's, precise here since the view is centred on the craft.
    const glm::vec3 fromCentre =
        targetComponent->transform().position() - ground->transform().position();
    if (!(glm::length(fromCentre) > 0)) return glm::quat(1, 0, 0, 0);
    const glm::vec3 vertical = glm::normalize(fromCentre);
    return glm::slerp(glm::quat(1, 0, 0, 0), glm::rotation(glm::vec3(0, 1, 0), vertical), share);
}

void SpaceCamera::placeCamera() {
    const float d = distanceFromTarget;
    const glm::vec3 p(d * std::cos(angle_alt) * std::cos(angle_az), -d * std::sin(angle_alt),
                      d * std::cos(angle_alt) * std::sin(angle_az));
    const glm::quat frame = viewFrame();
    transform().setPosition(cameraOffset + frame * (p - cameraOffset));
    transform().lookAt(cameraOffset, frame * glm::vec3(0, 1, 0));
}
