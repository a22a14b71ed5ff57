/*
 * Loads the catalogue into the shared Universe, places the requested bodies at one date in double
 * precision and prints them as a table or as JSON. run checks the date and hands over to compute,
 * which builds a scene, loads the universe, gathers catalogue bodies and artificial satellites,
 * picks the named ones and fills an Entry for each. The helpers measure in metres along the same
 * axes, so a system's place and the offsets inside it can simply be added. Universe is global:
 * compute clears it on success and on failure, so an Entry holds copied values and no pointers
 * into it.
 */
#include "app/cli/EphemerisCommand.h"

#include "app/cli/OptionChecks.h"

#include "Constants.h"
#include "Globals.h"
#include "SpaceObjects/RotationModel.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/SpaceSurface.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipList.h"
#include "SpaceObjects/StarSystemObject.h"
#include "SpaceObjects/Universe.h"
#include "app/assembly/UniverseBuilder.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>

namespace {

// The system's place from its entered distance and direction, in double: the loaded float
// position loses metres at light-year distances, which would swamp a moon's offset.
glm::dvec3 systemPosition(const StarSystemObject& data) {
    // Declination 90 gives (0, d, 0) and right ascension 90 at declination 0 gives (0, 0, d),
    // apart from rounding. One light-year out, neighbouring doubles are 2 m apart while
    // neighbouring floats are about 1e9 m apart.
    const double ra = data.rightAscension * Constants::degToRad;
    const double dec = data.declination * Constants::degToRad;
    const double d = static_cast<double>(data.distanceFromSun) * static_cast<double>(Constants::ly);
    return d *
           glm::dvec3(std::cos(dec) * std::cos(ra), std::sin(dec), std::cos(dec) * std::sin(ra));
}

// Adds up each body's offset from its parent, so a moon yields its place around the planet plus
// the planet's own offset, and so on upwards. The walk stops before the star system itself, whose
// place systemPosition supplies; adding it here too would count it twice.
glm::dvec3 fromBarycenter(const SpaceObject& body, DateTime date) {
    glm::dvec3 p(0.0);
    for (const SpaceObject* b = &body; b && b->objectType != spaceObjectType::STAR_SYSTEM;
         b = b->parentSpaceObject)
        p += b->calculatePosition(date);
    return p;
}

// The parsec the simulator's star magnitudes use.
constexpr double ParsecMetres = 3.09e16;

// Pole and prime meridian as the surface turns at that date.
void orient(const SpaceObject& body, DateTime date, EphemerisCommand::Entry& e) {
    const SpaceSurface* surface = body.surfaceComponent;
    // Without a surface the Entry keeps its defaults: right ascension 0, declination 90, prime
    // meridian 0.
    if (!surface) return;
    // The fallback below also needs the negated position, which is the vector from the body back
    // to its parent.
    const int64_t ms = date.ticks() / DateTime::TicksPerMillisecond;
    // Elements give the angles directly, without going through a rotation (which loses the
    // node near a pole).
    const RotationModel::Angles a =
        surface->rotationModel.known
            ? surface->rotationModel.at(ms)
            : RotationModel::anglesOf(surface->orientationAt(ms, -body.calculatePosition(date)));
    e.poleRightAscension = a.rightAscension;
    e.poleDeclination = a.declination;
    e.primeMeridian = a.primeMeridian;
}

// Fixes the output order when no names are given: system by system, each star followed by its
// planets, then the planets attached to the system directly, with moons right after their planet.
// A planet without a component is left out, but its moons are still listed.
void collect(std::vector<const SpaceObject*>& out) {
    auto planet = [&out](const Planet& p) {
        if (p.planetObjectComponent) out.push_back(p.planetObjectComponent);
        for (const Satellite& m : p.satellites)
            if (m.satelliteObjectComponent) out.push_back(m.satelliteObjectComponent);
    };
    for (const SolarSystem& system : Universe::solarSystems) {
        for (const Star& star : system.stars) {
            if (star.starComponent) out.push_back(star.starComponent);
            for (const Planet& p : star.planets) planet(p);
        }
        for (const Planet& p : system.planets) planet(p);
    }
}

}  // namespace

std::optional<std::vector<EphemerisCommand::Entry>> EphemerisCommand::compute(
    const Resources& resources, DateTime date, const std::vector<std::string>& names, int* status,
    std::string* error) {
    // Every failure leaves through here so that a partly loaded Universe is cleared too. Both
    // status and error may be null.
    auto fail = [&](int code, const std::string& message) {
        if (status) *status = code;
        if (error) *error = message;
        Universe::clear();
        return std::nullopt;
    };

    // The scene is local, and Universe::clear() runs on each way out before it is destroyed.
    Scene scene;
    UniverseBuilder::Built built;
    std::string message;
    if (!UniverseBuilder::build(scene, resources, &built, &message))
        return fail(ExitFailure, message);
    // Loading runs at scale 1, which keeps lengths in metres. The old value is put back before the
    // result is checked, so a failed load cannot leave the global changed.
    const float savedScale = Globals::Scale;
    Globals::Scale = 1;
    const bool loaded = Universe::LoadUniverse(*built.root);
    Globals::Scale = savedScale;
    if (!loaded || !Universe::earth)
        return fail(ExitFailure, std::string(UniverseBuilder::CatalogueName) +
                                     ": the universe has no Solar System with an Earth");

    std::vector<const SpaceObject*> all;
    collect(all);
    // The real satellites that fly at the date follow the bodies, in the fleet's order.
    std::map<const SpaceObject*, Spaceship*> satellites;
    // Without a fleet the report simply has no artificial satellites.
    if (SpaceshipList* fleet = Universe::spaceshipList) {
        fleet->launchArtificialSatellites();
        for (int i = 0; i < fleet->nSpaceships; ++i) {
            Spaceship* craft = fleet->getSpaceship(i);
            // The orbit's window includes its start and excludes its end, so a craft whose endDate
            // equals the date is skipped.
            const SpaceshipTrajectory& orbit = craft->transitTrajectory;
            if (!craft->spaceshipObject || !craft->originObject || date < orbit.startDate ||
                !(date < orbit.endDate))
                continue;
            all.push_back(craft->spaceshipObject);
            // The map leads from the body back to its craft, which must be non-const because its
            // trajectory is updated further down.
            satellites[craft->spaceshipObject] = craft;
        }
    }
    std::vector<const SpaceObject*> chosen;
    if (names.empty()) {
        chosen = all;
    } else {
        std::map<std::string, const SpaceObject*> byName;
        // emplace keeps the first body of a given name, so a later duplicate can't be picked by
        // name. Results follow the order of the request, and a name given twice yields two
        // entries.
        for (const SpaceObject* b : all) byName.emplace(b->gameObject().name, b);
        for (const std::string& name : names) {
            auto it = byName.find(name);
            if (it == byName.end()) return fail(ExitUsage, "unknown body '" + name + "'");
            chosen.push_back(it->second);
        }
    }

    // Gives a place common to all systems, so that bodies of different systems can be subtracted
    // from one another.
    auto absolute = [date](const SpaceObject& body) {
        const SolarSystem& system = Universe::solarSystems[body.solarSystemIndex()];
        return systemPosition(*system.solarSystemComponent) + fromBarycenter(body, date);
    };
    const glm::dvec3 earth = absolute(*Universe::earth);

    std::vector<Entry> entries;
    for (const SpaceObject* body : chosen) {
        if (auto it = satellites.find(body); it != satellites.end()) {
            Spaceship& craft = *it->second;
            const SpaceObject& parent = *craft.originObject;
            // The update must come before currentPosition is read, as it moves the trajectory to
            // the date.
            craft.transitTrajectory.update(date.ticks());
            Entry e;
            e.name = body->gameObject().name;
            e.type = spaceObjectTypeName(spaceObjectType::SPACESHIP);
            e.system = Universe::solarSystems[parent.solarSystemIndex()].name;
            e.parent = parent.gameObject().name;
            e.fromParent = craft.transitTrajectory.currentPosition;
            // The satellite's own offset is added to its parent's chain, since its place comes
            // from the trajectory and not from calculatePosition. The pole and meridian keep their
            // defaults, as orient is not called for it.
            e.fromBarycenter = fromBarycenter(parent, date) + e.fromParent;
            e.distanceFromEarth = glm::length(absolute(parent) + e.fromParent - earth);
            entries.push_back(std::move(e));
            continue;
        }
        Entry e;
        e.name = body->gameObject().name;
        e.type = spaceObjectTypeName(body->objectType);
        e.system = Universe::solarSystems[body->solarSystemIndex()].name;
        e.parent = body->parentSpaceObject ? body->parentSpaceObject->gameObject().name : "";
        e.fromParent = body->calculatePosition(date);
        e.fromBarycenter = fromBarycenter(*body, date);
        e.distanceFromEarth = glm::length(absolute(*body) - earth);
        orient(*body, date, e);
        // This is M + 5 log10(d / parsec) - 5: at 10 parsecs it equals the absolute magnitude, at
        // 100 parsecs it is 5 higher. The test on the distance keeps log10 away from zero.
        if (body->objectType == spaceObjectType::STAR && e.distanceFromEarth > 0)
            e.magnitude = body->absoluteMagnitude -
                          5.0 * (1.0 - std::log10(e.distanceFromEarth / ParsecMetres));
        entries.push_back(std::move(e));
    }
    // The bodies in chosen must not be used after this; the entries hold their own strings.
    Universe::clear();
    if (status) *status = ExitOk;
    return entries;
}

int EphemerisCommand::run(const std::string& dateText, const std::vector<std::string>& names,
                          bool json, std::ostream& out, std::ostream& err) {
    std::string why;
    // Checked first, so a bad date is reported without loading the catalogue.
    const auto date = OptionChecks::date("--date", dateText, &why);
    if (!date) {
        err << "astrolabe: " << why << "\n";
        return ExitUsage;
    }
    const Resources resources = Resources::defaultRoots();
    int status = ExitOk;
    std::string error;
    const auto entries = compute(resources, *date, names, &status, &error);
    if (!entries) {
        // compute has already chosen between ExitFailure and ExitUsage.
        err << "astrolabe: " << error << "\n";
        return status;
    }

    auto vec = [](const glm::dvec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); };
    if (json) {
        nlohmann::json j;
        j["date"] = date->toIso8601();
        j["frame"] =
            "J2000 mean equator and equinox; x to the vernal equinox, y to the north "
            "celestial pole, z to right ascension 90 degrees; metres";
        j["bodies"] = nlohmann::json::array();
        for (const Entry& e : *entries) {
            nlohmann::json b = {{"name", e.name},
                                {"type", e.type},
                                {"system", e.system},
                                {"parent", e.parent},
                                {"positionFromParent", vec(e.fromParent)},
                                {"positionFromBarycenter", vec(e.fromBarycenter)},
                                {"distanceFromEarth", e.distanceFromEarth},
                                {"pole", {{"ra", e.poleRightAscension}, {"dec", e.poleDeclination}}},
                                {"primeMeridian", e.primeMeridian}};
            // The key is absent, not null, for bodies without a magnitude.
            if (e.magnitude) b["magnitude"] = *e.magnitude;
            j["bodies"].push_back(std::move(b));
        }
        out << j.dump(2) << "\n";
        return ExitOk;
    }

    out << "date " << date->toIso8601() << "; metres, scene frame (x equinox, y north pole)\n";
    // snprintf never writes beyond this buffer, however long the names are.
    char line[512];
    std::snprintf(line, sizeof line,
                  "%-22s %-9s %-16s %-18s %12s %12s %12s  %12s %12s %12s  %12s\n", "name", "type",
                  "system", "parent", "parent x", "parent y", "parent z", "barycentre x",
                  "barycentre y", "barycentre z", "from Earth");
    out << line;
    for (const Entry& e : *entries) {
        // Twelve columns just hold a negative value such as -1.49598e+11. Pole, meridian and
        // magnitude appear only in the JSON form.
        std::snprintf(line, sizeof line,
                      "%-22s %-9s %-16s %-18s %12.5e %12.5e %12.5e  %12.5e %12.5e %12.5e  %12.5e\n",
                      e.name.c_str(), e.type.c_str(), e.system.c_str(), e.parent.c_str(),
                      e.fromParent.x, e.fromParent.y, e.fromParent.z, e.fromBarycenter.x,
                      e.fromBarycenter.y, e.fromBarycenter.z, e.distanceFromEarth);
        out << line;
    }
    return ExitOk;
}
