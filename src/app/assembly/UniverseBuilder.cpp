/*
 * Builds the whole universe from the catalogue text in two stages. Reader and the read functions
 * first turn the JSON into plain records and throw at the first fault, with the place it was
 * found. Only when all records, names and fixed positions have passed are game objects made from
 * them, in a tree that is handed to the scene once it is complete. The add functions therefore
 * check nothing again and rely on the limits the readers enforce. The order in which they create
 * children and components matters, because other code finds some of them by position.
 */
#include "app/assembly/UniverseBuilder.h"

#include "CatalogueStars.h"
#include "SpaceCamera.h"
#include "SpaceObjects/FarFlareObject.h"
#include "SpaceObjects/LabelObject.h"
#include "SpaceObjects/RotationModel.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/SpaceSurface.h"
#include "SpaceObjects/SpaceshipList.h"
#include "SpaceObjects/StarSystemObject.h"
#include "SpaceshipManager.h"
#include "app/assembly/SurfaceBuilder.h"
#include "UniverseManager.h"
#include "app/assembly/SkyContent.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/LensFlare.h"
#include "platform/scene/Light.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SphereCollider.h"
#include "platform/scene/SpriteRenderer.h"

#include <glm/vec3.hpp>

#include <cmath>
#include <functional>
#include <map>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

using nlohmann::json;

namespace {

// The whole catalogue is checked into these records before a single scene object exists, so
// a fault anywhere leaves the scene untouched instead of half a universe.
struct BodyRecord {
    // Must agree with the nesting level; readBody refuses an entry whose own type says otherwise.
    spaceObjectType type = spaceObjectType::PLANET;
    std::string name, starClass, infoUrl, infoUrlNasa;
    // A negative atmospheric pressure is allowed down to -1 and counts as having an atmosphere,
    // see addSurface.
    double mass = 0, radius = 0, albedo = 0, surfaceTemperature = 0, atmosphericPressure = 0;
    double rotationPeriod = 0, axialTilt = 0, semimajorAxis = 0, eccentricity = 0;
    double inclination = 0, longAscendingNode = 0, argPeriapsis = 0, meanAnomaly2000 = 0;
    // In days, like rotationPeriod; 0 means no orbit, and then the semimajor axis must be 0 too.
    double translationPeriod = 0;
    double orbitPlaneTilt = 0, nodalPrecession = 0, apsidalPrecession = 0;  // optional
    bool irregular = false, hasRings = false, hasClouds = false, hasAtmosphereModel = false;
    bool tidallyLocked = false;   // optional
    RotationModel rotation;       // optional: unknown without rotation elements
    glm::dvec3 axes{0.0};         // optional: an ellipsoid's semi-axes, m; none: a sphere
    json appearance;  // the look, read leniently by SurfaceBuilder
    // A record may hold a vector of its own type, since std::vector accepts an incomplete element
    // type from C++17 on.
    std::vector<BodyRecord> children;  // a star's planets, a planet's moons
};

// The planets here belong to the system itself; those that circle a star are that star's children.
struct SystemRecord {
    std::string name, starClass, infoUrl, infoUrlNasa;
    double distanceFromSun = 0, rightAscension = 0, declination = 0;
    std::vector<BodyRecord> stars;
    std::vector<BodyRecord> planets;
};

// Thrown only inside this file and caught in buildFromText: it carries the message out of
// the nested readers without threading a status through each of them.
struct CatalogueError {
    std::string message;
};

// Checked access to the catalogue's fields. Each accessor either returns a value of the right type
// or throws through fail, so the read functions need no error paths of their own. It keeps only
// the file name; the place is passed in by the caller, who knows it.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Joins file, place and fault with colons, as in "star 'Sun': missing field 'mass'" after the
    // file name. Being noreturn, it lets callers carry on below a failed check without an else.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw CatalogueError{file_ + ": " + where + ": " + what};
    }

    // The reference points into the parsed document, which has to stay alive while it is used.
    // Callers make sure first that the value is an object, since otherwise the message would speak
    // of a missing field.
    const json& member(const json& object, const std::string& where, const char* key) const {
        auto it = object.find(key);
        if (it == object.end()) fail(where, std::string("missing field '") + key + "'");
        return *it;
    }

    std::string text(const json& object, const std::string& where, const char* key,
                     bool required = true) const {
        // Optional covers absence only: a field that is present with the wrong type, null
        // included, still fails.
        if (!required && !object.contains(key)) return {};
        const json& v = member(object, where, key);
        if (!v.is_string()) fail(where, std::string("field '") + key + "' must be text");
        return v.get<std::string>();
    }

    // Strict on purpose of type: 0, 1 or "true" in quotes is refused.
    bool flag(const json& object, const std::string& where, const char* key) const {
        const json& v = member(object, where, key);
        if (!v.is_boolean()) fail(where, std::string("field '") + key + "' must be true or false");
        return v.get<bool>();
    }

    /// A finite number in [lo, hi] (open at hi when hiOpen).
    double number(const json& object, const std::string& where, const char* key, double lo,
                  double hi, bool hiOpen = false) const {
        const json& v = member(object, where, key);
        if (!v.is_number()) fail(where, std::string("field '") + key + "' must be a number");
        const double x = v.get<double>();
        // With hiOpen the upper bound itself is refused, as for an eccentricity of exactly 1.
        const bool inRange = std::isfinite(x) && x >= lo && (hiOpen ? x < hi : x <= hi);
        // A subnormal number passes "> 0" yet divides into infinity: no measurement is that
        // small, so it is a typing error.
        if (inRange && x != 0 && !std::isnormal(x)) {
            std::ostringstream s;
            s << "field '" << key << "' is " << x << ", too small to compute with";
            fail(where, s.str());
        }
        // The infinite and the out-of-range value share one message, which shows both the value
        // and the permitted range.
        if (!inRange) {
            std::ostringstream s;
            s << "field '" << key << "' is " << x << ", outside " << rangeText(lo, hi, hiOpen);
            fail(where, s.str());
        }
        return x;
    }

    const json& array(const json& object, const std::string& where, const char* key) const {
        const json& v = member(object, where, key);
        if (!v.is_array()) fail(where, std::string("field '") + key + "' must be a list");
        return v;
    }

private:
    // Writes the interval as the check applies it, for example "[0, 1)" for the eccentricity; the
    // largest double is shown as ∞ because it stands for no limit.
    static std::string rangeText(double lo, double hi, bool hiOpen) {
        std::ostringstream s;
        s << "[" << lo << ", ";
        if (hi == std::numeric_limits<double>::max())
            s << "∞)";
        else
            s << hi << (hiOpen ? ")" : "]");
        return s.str();
    }

    std::string file_;
};

// Passed as the upper bound where any finite number will do; rangeText recognises it by this exact
// value.
constexpr double Huge = std::numeric_limits<double>::max();
// Angles beyond a few turns are typing errors, not orientations.
constexpr double MaxAngle = 3600.0;
// One second in days: the shortest period a body may have.
constexpr double MinPeriodDays = 1.0 / 86400.0;

// The word used in error places. The default serves satellites, the only other type the readers
// pass in.
const char* levelName(spaceObjectType type) {
    switch (type) {
        case spaceObjectType::STAR:
            return "star";
        case spaceObjectType::PLANET:
            return "planet";
        default:
            return "moon";
    }
}

// A pair [value at J2000.0, rate] of a rotation element.
void readPair(const Reader& r, const json& j, const std::string& where, const char* key,
              double range, double rateRange, double& value, double& rate) {
    // Both numbers may be negative: the limits apply to their absolute values. Value and rate are
    // written before the range test, which does no harm, as a failure throws and the whole record
    // is dropped.
    const json& v = r.array(j, where, key);
    if (v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        r.fail(where, std::string("field '") + key + "' must be [value, rate]");
    value = v[0].get<double>();
    rate = v[1].get<double>();
    if (!std::isfinite(value) || !std::isfinite(rate) || std::abs(value) > range ||
        std::abs(rate) > rateRange)
        r.fail(where, std::string("field '") + key + "' is out of range");
}

// An elongated body's semi-axes [a, b, c], metres: a along its prime meridian, b across it
// in the equator, c along the pole. Each within a factor of four of the mean radius, which
// keeps the shape a body's and not a needle's or a sheet's.
glm::dvec3 readAxes(const Reader& r, const json& j, const std::string& where, double radius) {
    const json& v = r.array(j, where, "axes");
    if (v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        r.fail(where, "field 'axes' must be [a, b, c] in metres");
    const glm::dvec3 axes(v[0].get<double>(), v[1].get<double>(), v[2].get<double>());
    // For a radius of 10000 m each semi-axis must lie between 2500 and 40000 m, both ends
    // included. The radius has to be checked as positive before this is called.
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(axes[k]) || !(axes[k] >= radius / 4) || !(axes[k] <= radius * 4))
            r.fail(where, "field 'axes' must lie within a factor of four of the radius");
    return axes;
}

// Reads a body's rotation elements: pole and prime meridian are required once the entry exists,
// while the list of terms may be left out.
RotationModel readRotation(const Reader& r, const json& j, const std::string& where) {
    if (!j.is_object()) r.fail(where, "must be an object");
    RotationModel m;
    // Tells a body with elements from one without; a default model stays unknown.
    m.known = true;
    readPair(r, j, where, "poleRightAscension", 360, 3600, m.poleRightAscension,
             m.poleRightAscensionRate);
    readPair(r, j, where, "poleDeclination", 90, 3600, m.poleDeclination, m.poleDeclinationRate);
    readPair(r, j, where, "primeMeridian", 360, 1e5, m.primeMeridian, m.primeMeridianRate);
    if (j.contains("terms")) {
        const json& list = r.array(j, where, "terms");
        if (list.size() > 100) r.fail(where, "too many terms");
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Terms have no name, so the message gives their number, counted from 0.
            const std::string at = where + " > term " + std::to_string(i);
            if (!list[i].is_object()) r.fail(at, "must be an object");
            RotationModel::Term t;
            readPair(r, list[i], at, "argument", 3600, 1e5, t.argument, t.argumentRate);
            // Unlike the argument, the three amplitudes are plain numbers without a rate.
            t.rightAscension = r.number(list[i], at, "rightAscension", -90, 90);
            t.declination = r.number(list[i], at, "declination", -90, 90);
            t.primeMeridian = r.number(list[i], at, "primeMeridian", -360, 360);
            m.terms.push_back(t);
        }
    }
    return m;
}

// Reads one body and, through recursion, everything that circles it. The expected type comes from
// the list the entry stands in, not from the entry.
BodyRecord readBody(const Reader& r, const json& j, const std::string& parentWhere,
                    spaceObjectType expected, std::size_t index) {
    // Until the name is known the place can only give the number, as in "planet 2"; afterwards it
    // reads "planet 'Earth'" and all later messages use that.
    std::string where = parentWhere + levelName(expected) + " " + std::to_string(index);
    if (!j.is_object()) r.fail(where, "must be an object");
    BodyRecord b;
    b.name = r.text(j, where, "name");
    if (b.name.empty()) r.fail(where, "field 'name' is empty");
    where = parentWhere + levelName(expected) + " '" + b.name + "'";

    const std::string type = r.text(j, where, "objectType");
    // Catches an entry put in the wrong list, such as a moon among a star's planets.
    if (type != spaceObjectTypeName(expected))
        r.fail(where,
               "field 'objectType' is '" + type + "', expected '" + spaceObjectTypeName(expected) + "'");
    b.type = expected;

    b.mass = r.number(j, where, "mass", 0, Huge);
    // The range given to number includes its lower end, so zero needs a check of its own; later
    // steps divide by the radius.
    if (b.mass <= 0) r.fail(where, "field 'mass' must be greater than 0");
    b.radius = r.number(j, where, "radius", 0, Huge);
    if (b.radius <= 0) r.fail(where, "field 'radius' must be greater than 0");
    // Entered in float fields: a value past the float range would load as infinity.
    const double floatMax = std::numeric_limits<float>::max();
    if (b.mass > floatMax) r.fail(where, "field 'mass' is too large");
    if (b.radius > floatMax) r.fail(where, "field 'radius' is too large");
    b.albedo = r.number(j, where, "albedo", 0, 10);
    b.surfaceTemperature = r.number(j, where, "surfaceTemperature", 0, 1e9);
    // The lower limit of -1 leaves room for the negative values that addSurface also takes as a
    // sign of an atmosphere.
    b.atmosphericPressure = r.number(j, where, "atmosphericPressure", -1, 1e6);
    b.rotationPeriod = r.number(j, where, "rotationPeriod", 0, 1e12);
    b.axialTilt = r.number(j, where, "axialTilt", -MaxAngle, MaxAngle);
    b.semimajorAxis = r.number(j, where, "semimajorAxis", 0, 1e20);
    // Open at 1, so only circles and ellipses are accepted, no parabola.
    b.eccentricity = r.number(j, where, "eccentricity", 0, 1, true);
    b.inclination = r.number(j, where, "inclination", -MaxAngle, MaxAngle);
    b.longAscendingNode = r.number(j, where, "longAscendingNode", -MaxAngle, MaxAngle);
    b.argPeriapsis = r.number(j, where, "argPeriapsis", -MaxAngle, MaxAngle);
    b.meanAnomaly2000 = r.number(j, where, "meanAnomaly2000", -MaxAngle, MaxAngle);
    b.translationPeriod = r.number(j, where, "translationPeriod", 0, 1e15);
    // A period turns into a rate (360° / period); below a second the angles a date gives
    // overflow to infinity and the body has no place.
    for (const auto& [key, period] : {std::pair{"rotationPeriod", b.rotationPeriod},
                                      std::pair{"translationPeriod", b.translationPeriod}}) {
        // The limit is about 1.157e-5 days: 1e-6 is refused, while 0 passes because it means no
        // period at all.
        if (period > 0 && period < MinPeriodDays) {
            std::ostringstream s;
            s << "field '" << key << "' is " << period
              << " days, shorter than a second; use 0 for none";
            r.fail(where, s.str());
        }
    }
    // A turning ellipse (the Moon's) is the exception: these three are optional.
    if (j.contains("orbitPlaneTilt"))
        b.orbitPlaneTilt = r.number(j, where, "orbitPlaneTilt", -MaxAngle, MaxAngle);
    if (j.contains("nodalPrecession"))
        b.nodalPrecession = r.number(j, where, "nodalPrecession", -36000, 36000);
    if (j.contains("apsidalPrecession"))
        b.apsidalPrecession = r.number(j, where, "apsidalPrecession", -36000, 36000);
    // A body on an orbit needs a period and the other way round; one without the other
    // would either never move or move along a point.
    if ((b.semimajorAxis > 0) != (b.translationPeriod > 0))
        r.fail(where,
               "fields 'semimajorAxis' and 'translationPeriod' must both be 0 or both be "
               "greater than 0");
    b.irregular = r.flag(j, where, "irregular");
    b.hasRings = r.flag(j, where, "hasRings");
    if (j.contains("tidallyLocked")) b.tidallyLocked = r.flag(j, where, "tidallyLocked");
    // The place is extended so that faults inside the rotation entry are reported there and not on
    // the body.
    if (j.contains("rotation")) b.rotation = readRotation(r, j["rotation"], where + " > rotation");
    // Comes after the radius has been checked, because the limits for the axes are derived from
    // it.
    if (j.contains("axes")) b.axes = readAxes(r, j, where, b.radius);
    b.starClass = r.text(j, where, "starClass", false);
    b.infoUrl = r.text(j, where, "infoUrl", false);
    b.infoUrlNasa = r.text(j, where, "infoUrlNasa", false);
    // An appearance that is not an object is ignored instead of refused; the record then holds a
    // null, which SurfaceBuilder reads as an empty look.
    if (auto a = j.find("appearance"); a != j.end() && a->is_object()) {
        b.hasAtmosphereModel = a->contains("atmosphere");
        b.hasClouds = a->contains("clouds");
        b.appearance = *a;
    }

    const char* childKey = expected == spaceObjectType::STAR     ? "planets"
                           : expected == spaceObjectType::PLANET ? "moons"
                                                                 : nullptr;
    if (childKey) {
        // The list itself is required even when there is nothing in it, so a planet without moons
        // needs an empty one. Moons have no child key, which ends the recursion at the third
        // level.
        const json& list = r.array(j, where, childKey);
        const spaceObjectType childType = expected == spaceObjectType::STAR
                                              ? spaceObjectType::PLANET
                                              : spaceObjectType::SATELLITE;
        // The limit also keeps the count within the short that copyInto stores it in.
        if (list.size() > 1000) r.fail(where, std::string("too many ") + childKey);
        for (std::size_t i = 0; i < list.size(); ++i)
            b.children.push_back(readBody(r, list[i], where + " > ", childType, i));
    }
    return b;
}

// Reads one system with all its bodies. As with a body, messages use the number until the name has
// been read.
SystemRecord readSystem(const Reader& r, const json& j, std::size_t index) {
    std::string where = "system " + std::to_string(index);
    if (!j.is_object()) r.fail(where, "must be an object");
    SystemRecord s;
    s.name = r.text(j, where, "name");
    if (s.name.empty()) r.fail(where, "field 'name' is empty");
    where = "system '" + s.name + "'";
    s.starClass = r.text(j, where, "starClass", false);
    s.infoUrl = r.text(j, where, "infoUrl", false);
    s.infoUrlNasa = r.text(j, where, "infoUrlNasa", false);
    // Beyond a few thousand light years the floating origin cannot keep a body in float range.
    s.distanceFromSun = r.number(j, where, "distanceFromSun", 0, 1e5);
    s.rightAscension = r.number(j, where, "rightAscension", 0, 360);
    s.declination = r.number(j, where, "declination", -90, 90);
    // Both lists must be present, but one of them may be empty, as for a planet without a star;
    // the check at the end refuses a system where both are.
    const json& stars = r.array(j, where, "stars");
    const json& planets = r.array(j, where, "planets");
    // Checked before any body is read; both limits also fit the short counters that addSystem
    // fills.
    if (stars.size() > 100 || planets.size() > 1000) r.fail(where, "too many bodies");
    for (std::size_t i = 0; i < stars.size(); ++i)
        s.stars.push_back(readBody(r, stars[i], where + " > ", spaceObjectType::STAR, i));
    for (std::size_t i = 0; i < planets.size(); ++i)
        s.planets.push_back(readBody(r, planets[i], where + " > ", spaceObjectType::PLANET, i));
    if (s.stars.empty() && s.planets.empty()) r.fail(where, "has neither stars nor planets");
    return s;
}

// Works in three passes: read every record, make sure that names are unique, then check the bodies
// that must stand at fixed positions. The later passes need the complete list.
std::vector<SystemRecord> readCatalogue(const Reader& r, const json& root) {
    if (!root.is_object()) r.fail("catalogue", "the top level must be an object");
    const json& systems = r.array(root, "catalogue", "systems");
    // An empty list is refused here, which is what allows taking the first system below.
    if (systems.empty()) r.fail("catalogue", "field 'systems' is empty");
    if (systems.size() > 1000) r.fail("catalogue", "too many systems");
    std::vector<SystemRecord> out;
    for (std::size_t i = 0; i < systems.size(); ++i) out.push_back(readSystem(r, systems[i], i));

    // Names find bodies (the search, --target, --body): a second Earth could never be reached
    // and would answer for the first.
    std::map<std::string, std::string> bodies;
    // System names are kept apart from body names, so a system may share its name with a body but
    // not with another system.
    std::map<std::string, std::size_t> systemNames;
    // The places carry each body's number as well as its name, since the two bodies of one
    // name may be siblings, whose places would otherwise read the same.
    std::function<void(const BodyRecord&, const std::string&, std::size_t)> claim =
        [&](const BodyRecord& b, const std::string& where, std::size_t index) {
            // Gives places such as "system 'Solar System' > star 0 'Sun' > planet 2 'Earth'".
            const std::string here =
                where + levelName(b.type) + " " + std::to_string(index) + " '" + b.name + "'";
            // emplace leaves an existing entry alone, so on a clash it still points to the first
            // holder and the message can name both places.
            const auto [it, fresh] = bodies.emplace(b.name, here);
            if (!fresh) r.fail(here, "the name '" + b.name + "' is already used by " + it->second);
            for (std::size_t i = 0; i < b.children.size(); ++i)
                claim(b.children[i], here + " > ", i);
        };
    for (std::size_t i = 0; i < out.size(); ++i) {
        const SystemRecord& s = out[i];
        const std::string where = "system '" + s.name + "'";
        // The map keeps the number of the first system with that name for the message.
        if (const auto [it, fresh] = systemNames.emplace(s.name, i); !fresh)
            r.fail(where, "the name is already used by system " + std::to_string(it->second));
        // Each call also claims all descendants, so the uniqueness of body names holds across the
        // whole catalogue and not just within one system.
        for (std::size_t k = 0; k < s.stars.size(); ++k) claim(s.stars[k], where + " > ", k);
        for (std::size_t k = 0; k < s.planets.size(); ++k) claim(s.planets[k], where + " > ", k);
    }

    // The registry finds the Sun and Earth by position: system 0, star 0, planet 2.
    const SystemRecord& first = out.front();
    const std::string where = "system '" + first.name + "'";
    if (first.name != "Solar System") r.fail(where, "the first system must be the Solar System");
    // The emptiness test has to come first: the name test, and the planet check below, read star
    // 0.
    if (first.stars.empty() || first.stars[0].name != "Sun")
        r.fail(where, "star 0 must be the Sun");
    const auto& sunPlanets = first.stars[0].children;
    // At least three planets are needed before index 2 may be read.
    if (sunPlanets.size() < 3 || sunPlanets[2].name != "Earth")
        r.fail(where + " > star 'Sun'", "planet 2 must be Earth");
    return out;
}

// Copies the catalogue's figures to the component. The name goes to the game object, and the axes,
// the rotation model and the tidal lock go to the surface instead.
void copyInto(SpaceObject& o, const BodyRecord& b) {
    o.objectType = b.type;
    o.irregular = b.irregular;
    o.hasRings = b.hasRings;
    o.starClass = b.starClass;
    o.infoUrl = b.infoUrl;
    o.infoUrlNasa = b.infoUrlNasa;
    // Cannot overflow: readBody accepts at most 1000 children.
    o.nChildren = static_cast<short>(b.children.size());
    // Mass and radius were checked against the largest float while reading, so these casts cannot
    // turn them into infinity.
    o.mass = static_cast<float>(b.mass);
    o.radius = static_cast<float>(b.radius);
    o.albedo = static_cast<float>(b.albedo);
    o.surfaceTemperature = static_cast<float>(b.surfaceTemperature);
    o.atmosphericPressure = static_cast<float>(b.atmosphericPressure);
    o.rotationPeriod = b.rotationPeriod;
    o.axialTilt = b.axialTilt;
    o.semimajorAxis = b.semimajorAxis;
    o.eccentricity = b.eccentricity;
    o.inclination = b.inclination;
    o.longAscendingNode = b.longAscendingNode;
    o.argPeriapsis = b.argPeriapsis;
    o.meanAnomaly2000 = b.meanAnomaly2000;
    o.translationPeriod = b.translationPeriod;
    o.orbitPlaneTilt = b.orbitPlaneTilt;
    o.nodalPrecession = b.nodalPrecession;
    o.apsidalPrecession = b.apsidalPrecession;
}

void addLabel(GameObject& parent) {
    parent.createChild("Label").addComponent<LabelObject>();
}

// Used for every body and not only for stars; the sprite's shape is set here and the
// FarFlareObject beside it is added with its defaults.
void addFarFlare(GameObject& parent) {
    GameObject& flare = parent.createChild("FarFlare");
    flare.addComponent<SpriteRenderer>().shape = SpriteRenderer::Shape::Flare;
    flare.addComponent<FarFlareObject>();
}

// Creates the surface in a fixed order: collider, then mesh, material and shells, then the shape,
// and the SpaceSurface last, since that component looks for the shells among the children.
void addSurface(GameObject& body, const BodyRecord& b) {
    GameObject& surface = body.createChild("Surface");
    // The surface scales itself to the body's radius, so a unit sphere is the right size.
    surface.addComponent<SphereCollider>().radius = 1.0f;
    // The sphere, its material and the shells the surface component looks for among its own
    // children, in their order.
    SurfaceBuilder::Body look;
    look.name = b.name;
    look.star = b.type == spaceObjectType::STAR;
    // A pressure of 1 or of -1 gives an atmosphere shell; 0 or 0.005 gives none. Stars get neither
    // atmosphere nor rings, whatever their entry says.
    look.atmosphere = !look.star && (b.atmosphericPressure > 0.01 || b.atmosphericPressure < 0);
    look.hasRings = !look.star && b.hasRings;
    look.radius = b.radius;
    SurfaceBuilder::build(surface, look, b.appearance);
    // Without an axes entry the record holds zeros, and the surface keeps its even scale.
    if (b.axes.x > 0 && b.radius > 0) {
        // The surface's own frame: x through the prime meridian, y the pole. The surface
        // scales this shape by the radius; its rings stay round.
        const glm::vec3 shape(b.axes.x / b.radius, b.axes.z / b.radius, b.axes.y / b.radius);
        // The catalogue's order a, b, c becomes a, c, b here. With a radius of 10000 and axes of
        // 14000, 9000 and 8000 the scale is (1.4, 0.8, 0.9).
        surface.transform().setLocalScale(shape);
        // The rings are a child and would inherit the stretch; the inverse scale, here about
        // (0.71, 1.25, 1.11), multiplies with it to 1 on each axis.
        if (Transform* rings = surface.transform().find("Rings")) rings->setLocalScale(1.0f / shape);
    }
    SpaceSurface& turning = surface.addComponent<SpaceSurface>();
    turning.tidalLockedSurface = b.tidallyLocked;
    turning.rotationModel = b.rotation;
}

// Makes one body with its parts and then, by recursion, the bodies that circle it. Counts go up as
// the objects are made.
void addBody(GameObject& parent, const BodyRecord& b, UniverseBuilder::Built& counts) {
    GameObject& object = parent.createChild(b.name);
    SpaceObject& component = object.addComponent<SpaceObject>();
    copyInto(component, b);
    // Called before any other child is made, because the surface has to be the body's child 0.
    addSurface(object, b);
    if (b.type == spaceObjectType::STAR) {
        object.createChild("Light").addComponent<Light>();
        addLabel(object);
        addFarFlare(object);
        object.addComponent<LensFlare>();
        ++counts.stars;
    } else {
        // An empty object made only for ringed bodies, separate from the RingShadow component that
        // SurfaceBuilder puts on the rings.
        if (b.hasRings) object.createChild("RingShadow");
        addLabel(object);
        addFarFlare(object);
        // The conditional yields the counter itself, not a copy, so the increment reaches the
        // chosen one.
        ++(b.type == spaceObjectType::PLANET ? counts.planets : counts.moons);
    }
    // Comes last, so the orbiting bodies follow the body's own parts in the child order.
    for (const BodyRecord& child : b.children) addBody(object, child, counts);
}

// Makes one system and everything in it. The object carries two components: the system's data, and
// a SpaceObject that lets the system be handled like a body.
void addSystem(GameObject& root, const SystemRecord& s, UniverseBuilder::Built& counts) {
    GameObject& object = root.createChild(s.name);
    StarSystemObject& data = object.addComponent<StarSystemObject>();
    data.starClass = s.starClass;
    data.nstars = static_cast<short>(s.stars.size());
    // Counts only the planets that belong to the system directly; those of a star are in that
    // star's nChildren.
    data.nplanets = static_cast<short>(s.planets.size());
    data.distanceFromSun = static_cast<float>(s.distanceFromSun);
    data.rightAscension = static_cast<float>(s.rightAscension);
    data.declination = static_cast<float>(s.declination);
    // Only the type, class and links are set; the barycenter keeps the component's defaults for
    // mass, radius and orbit.
    SpaceObject& barycenter = object.addComponent<SpaceObject>();
    barycenter.objectType = spaceObjectType::STAR_SYSTEM;
    barycenter.starClass = s.starClass;
    barycenter.infoUrl = s.infoUrl;
    barycenter.infoUrlNasa = s.infoUrlNasa;
    addLabel(object);
    for (const BodyRecord& star : s.stars) addBody(object, star, counts);
    for (const BodyRecord& planet : s.planets) addBody(object, planet, counts);
    ++counts.systems;
}

}  // namespace

// Reads the catalogue from the resources, builds from its text and then loads the real stars into
// the finished sky. Returns false, with a message if error was given, only when the catalogue
// itself fails.
bool UniverseBuilder::build(Scene& scene, const Resources& resources, Built* built,
                            std::string* error) {
    auto text = resources.readText(CatalogueName);
    // Messages name the file itself: there are several data folders it may have come from.
    const auto file = resources.find(CatalogueName);
    if (!text) {
        if (error)
            *error = std::string(CatalogueName) + ": the universe catalogue cannot be read (" +
                     resources.lastError() + ")";
        return false;
    }
    Built local;
    // The star step below needs the root even when the caller did not ask for the result, hence
    // the local one.
    Built* out = built ? built : &local;
    if (!buildFromText(scene, *text, file ? file->string() : std::string(CatalogueName), out,
                       error)) return false;
    // The real stars are scenery: without their file the sky keeps its procedural layers.
    if (auto* stars = out->root ? out->root->getComponentInChildren<CatalogueStars>() : nullptr) {
        std::string why;
        // A failed load leaves its reason in why, which is not passed on, and the build still
        // succeeds.
        if (auto catalogue = SkyContent::loadStars(resources, &why)) stars->load(catalogue);
    }
    return true;
}

// Does the work of build from text alone; fileName serves only for messages. On failure neither
// the scene nor the caller's result is touched.
bool UniverseBuilder::buildFromText(Scene& scene, const std::string& text,
                                    const std::string& fileName, Built* built, std::string* error) {
    const Reader reader(fileName);
    std::vector<SystemRecord> systems;
    // Only reading and checking happen inside the try block, so a fault is caught before any game
    // object exists.
    try {
        const json root = json::parse(text);
        systems = readCatalogue(reader, root);
    } catch (const json::parse_error& e) {
        if (error) *error = fileName + ": not valid JSON (" + e.what() + ")";
        return false;
    } catch (const CatalogueError& e) {
        if (error) *error = e.message;
        return false;
    } catch (const json::exception& e) {
        // Takes the library's other errors. json::parse_error derives from json::exception, so its
        // handler has to stay above this one to be reached.
        if (error) *error = fileName + ": " + e.what();
        return false;
    }

    Built counts;
    // The tree grows outside the scene under a pointer of its own; until it is adopted, an
    // exception would destroy it as a whole.
    auto space = std::make_unique<GameObject>("RelativisticSpace");
    GameObject& root = space->createChild("Universe");
    root.addComponent<UniverseManager>();
    GameObject& fleet = root.createChild("Spaceships");
    fleet.addComponent<SpaceshipList>();
    fleet.addComponent<SpaceshipManager>();
    SkyContent::build(root.createChild("Sky"));
    // The fleet and the sky are created ahead of the systems, so these follow them among the
    // root's children, in catalogue order.
    for (const SystemRecord& s : systems) addSystem(root, s, counts);

    // Ownership passes to the scene. Moving the pointer does not move the objects, so the
    // reference to the root taken earlier stays valid.
    counts.relativisticSpace = &scene.adopt(std::move(space));
    counts.root = &root;
    GameObject& camera = scene.createObject("Main Camera");
    camera.addComponent<SpaceCamera>();
    counts.camera = &camera;
    // Written in one step at the very end, from counters that started fresh, so a reused result
    // does not add up over several builds.
    if (built) *built = counts;
    return true;
}
