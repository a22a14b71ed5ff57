#include "app/cli/ScreenshotCommand.h"

#include "platform/runtime/DateTime.h"
#include "platform/runtime/RealTimeClock.h"

#ifdef ASTROLABE_HAS_WINDOW
#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpacecraftCatalogue.h"
#include "SpaceshipManager.h"
#include "app/runners/SimulatorView.h"
#include "platform/scene/GameObject.h"

#include <glm/geometric.hpp>

#include <cmath>
#endif

#include "app/cli/OptionChecks.h"
#include "platform/runtime/AtomicFile.h"

#include <algorithm>
#include <ostream>

namespace {
constexpr int ExitUsage = 2;
constexpr int ExitUnavailable = 1;

#ifdef ASTROLABE_HAS_WINDOW
bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The direction from a craft to the camera for a view from its star's side, a little above its
// local horizon, so that what faces the camera is lit (scene frame).
glm::vec3 litSideDirection(const Spaceship& craft) {
    const glm::vec3 at = craft.spaceshipModelObject->transform().position();
    const SpaceObject* parent = craft.getParent();
    glm::vec3 up(0, 1, 0);
    if (parent) {
        const glm::vec3 radial = at - parent->transform().position();
        if (glm::length(radial) > 0) up = glm::normalize(radial);
    }
    glm::vec3 toStar = glm::vec3(1, 0, 0);
    const SpaceObject* star = parent ? parent->parentStar : nullptr;
    if (star && star != parent) {
        const glm::vec3 d = star->transform().position() - at;
        if (glm::length(d) > 0) toStar = glm::normalize(d);
    }
    glm::vec3 side = toStar - glm::dot(toStar, up) * up;
    if (glm::length(side) < 1e-3f) side = glm::cross(up, glm::vec3(0, 0, 1));
    if (glm::length(side) < 1e-3f) side = glm::vec3(1, 0, 0);
    side = glm::normalize(side);
    // Between the star's side and overhead: the model stands against the sky with its sunlit
    // face towards the camera.
    return glm::normalize(side + 0.35f * up + 0.35f * glm::cross(up, side));
}

// The camera's angles for a direction from the target to the camera (scene frame), in the
// frame the camera takes its angles in (the ground's, near a surface).
glm::vec2 anglesOf(const glm::vec3& direction, const glm::quat& frame) {
    const glm::vec3 d = glm::inverse(frame) * direction;
    return {-std::asin(std::clamp(d.y, -1.0f, 1.0f)), std::atan2(d.z, d.x)};
}
#endif
}  // namespace

bool ScreenshotCommand::canWrite(const std::string& path, std::string* why) {
    // Asks the writer's own question, permissions, read-only mounts and all.
    if (auto problem = AtomicFile::checkWritable(path)) {
        if (why) *why = "--out: " + *problem;
        return false;
    }
    return true;
}

int ScreenshotCommand::run(const Options& o, std::ostream& out, std::ostream& err) {
    std::string why;
    if (!canWrite(o.out, &why)) {
        err << "astrolabe: " << why << "\n";
        return ExitUsage;
    }
    DateTime date = DateTime::utcNow(SystemClock());
    if (!o.date.empty()) {
        auto parsed = OptionChecks::date("--date", o.date, &why);
        if (!parsed) {
            err << "astrolabe: " << why << "\n";
            return ExitUsage;
        }
        date = *parsed;
    }
#ifdef ASTROLABE_HAS_WINDOW
    // The camera comes no nearer than its closest view; the picture is taken from there.
    if (o.distanceRadii < SpaceCamera::MIN_DISTANCE_RADIUS)
        err << "astrolabe: --distance-radii " << o.distanceRadii
            << " is nearer than the closest view, " << SpaceCamera::MIN_DISTANCE_RADIUS
            << " radii; the picture is taken from there\n";
    SimulatorView::Options view;
    view.width = o.width;
    view.height = o.height;
    // With a launch the view opens on the origin (the craft does not exist yet) unless the
    // picture is of another body.
    bool craftTarget = false;
    if (o.launch) {
        const auto ship = SpacecraftCatalogue::parse(o.plan.ship.value_or("STS"));
        craftTarget = o.target.empty() || sameName(o.target, "Spaceship") ||
                      (ship && sameName(o.target, SpacecraftCatalogue::displayName(*ship)));
    }
    view.target = craftTarget ? o.plan.from : o.target;
    // A real satellite is pictured with the satellites flying.
    for (const char* satellite : {"ISS", "Hubble", "TESS", "James Webb", "Kepler", "Sputnik 1"})
        if (sameName(o.target, satellite)) view.realSatellites = true;
    view.distanceRadii = o.distanceRadii;
    view.date = date;
    view.faceTheLight = !o.azimuthDegrees;
    if (o.azimuthDegrees) {
        view.azimuth = static_cast<float>(*o.azimuthDegrees * 0.017453292519943295);
        view.altitude = static_cast<float>(o.altitudeDegrees * 0.017453292519943295);
    }
    SimulatorView::Failure failure = SimulatorView::Failure::None;
    auto simulator = SimulatorView::open(view, &failure, &why);
    if (!simulator) {
        err << "astrolabe: " << why << "\n";
        return failure == SimulatorView::Failure::BadRequest ? ExitUsage : ExitUnavailable;
    }
    if (o.constellations) Globals::config_constellations = true;
    if (o.launch) {
        // The mission is planned and launched in the view's own universe, then flown to `at`.
        PlanCommand::Options plan = o.plan;
        if (!o.date.empty()) plan.date = o.date;
        int status = 0;
        auto planned = PlanCommand::designInLoadedUniverse(plan, Universe::spaceCameraComponent,
                                                           &status, &why);
        if (!planned) {
            err << "astrolabe: " << why << "\n";
            return status == PlanCommand::ExitFailure ? ExitUnavailable : ExitUsage;
        }
        const SpaceshipManager::LaunchResult launched = SpaceshipManager::launchSpaceship();
        if (!launched) {
            err << "astrolabe: " << launched.refusal << "\n";
            return ExitUsage;
        }
        Spaceship& craft = *launched.spaceship;
        DateTime at = craft.liftOffDate.addSeconds(10);
        if (!o.at.empty()) {
            auto parsed = OptionChecks::date("--at", o.at, &why);
            if (!parsed) {
                err << "astrolabe: " << why << "\n";
                return ExitUsage;
            }
            at = *parsed;
        }
        Globals::date = at;
        Globals::timeMs = at.ticks() / DateTime::TicksPerMillisecond;
        simulator->frame();
        GameObject* aimed = craftTarget ? craft.spaceshipModelObject : simulator->target();
        SpaceCamera* camera = Universe::spaceCameraComponent;
        const SpaceObject* body = aimed ? aimed->getComponent<SpaceObject>() : nullptr;
        if (!camera || !body || !(body->radius > 0)) {
            err << "astrolabe: nothing to aim at after the launch\n";
            return ExitUnavailable;
        }
        camera->init(aimed, float(body->radius * o.distanceRadii) * Globals::Scale);
        // The angles are the camera's, taken in the ground's frame near a surface: the given
        // direction (the J2000 frame's azimuth and altitude) or the lit side turned into it.
        if (o.azimuthDegrees || aimed == craft.spaceshipModelObject) {
            glm::vec3 direction(0.0f);
            if (o.azimuthDegrees) {
                const float az = static_cast<float>(*o.azimuthDegrees * 0.017453292519943295);
                const float alt = static_cast<float>(o.altitudeDegrees * 0.017453292519943295);
                direction = {std::cos(alt) * std::cos(az), std::sin(alt), std::cos(alt) * std::sin(az)};
            } else {
                direction = litSideDirection(craft);
            }
            const glm::vec2 angles = anglesOf(direction, camera->viewFrame());
            camera->setOrientation(angles.x, angles.y);
        }
        // Held level with the ground below the craft: a rocket stands upright in the picture.
        if (const SpaceObject* ground = craft.getParent(); ground && aimed == craft.spaceshipModelObject) {
            const glm::vec3 up = craft.spaceshipModelObject->transform().position() - ground->transform().position();
            if (glm::length(up) > 0) simulator->holdUp(glm::normalize(up));
        }
    }
    for (int i = 0; i < std::max(o.frames, 1); ++i) simulator->frame();
    if (!ImageFile::writePng(o.out, simulator->capture(), &why)) {
        err << "astrolabe: " << why << "\n";
        return ExitUnavailable;
    }
    out << o.out << "\n";
    return 0;
#else
    (void)out;
    err << "astrolabe: this build has no renderer (headless); screenshots need a full build\n";
    return ExitUnavailable;
#endif
}
