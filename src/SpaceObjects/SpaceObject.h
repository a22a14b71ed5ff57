#pragma once
// Every body's physical data and Kepler orbit, placed for the simulation date each frame
// and queried for any date by mission planning and flight. Also carried by spacecraft.
//
// Positions are metres in the universe root's frame (left-handed, y up: the J2000 mean
// equator is the x–z plane, +x towards the vernal equinox, +y towards the north celestial
// pole, +z towards right ascension 90°). Angles are radians once the body is initialised.

#include "SpaceObjects/FrameView.h"
#include "SpaceObjects/KeplerOrbit.h"
#include "SpaceObjects/OwnedTrajectory.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Milliseconds.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

class GameObject;
class SpaceSurface;
class Spaceship;
class Trajectory;
class Light;
class LensFlare;
class SphereCollider;
enum class LagrangePoint : int;

enum class spaceObjectType : int {
    STAR = 0,
    PLANET = 1,
    SATELLITE = 2,  ///< a natural moon
    STAR_SYSTEM = 3,  ///< a star system's barycentre
    GALAXY = 4,
    SUPERCLUSTER = 5,
    UNIVERSE = 6,
    SPACESHIP = 7,
};

/// The type's name as the catalogue and the reports write it: "STAR", "PLANET", "SATELLITE",
/// "STAR_SYSTEM", "GALAXY", "SUPERCLUSTER", "UNIVERSE", "SPACESHIP"; "UNKNOWN" for a value
/// outside the enumeration.
const char* spaceObjectTypeName(spaceObjectType type);

class SpaceObject : public ComponentOf<SpaceObject> {
public:
    SpaceObject() = default;
    /// A copy carries the body's data and links; its orbit line is a fresh one, made when the
    /// copy is initialised.
    SpaceObject(const SpaceObject& other) = default;
    ~SpaceObject() override;

    // --- Identity (entered) ---
    spaceObjectType objectType = spaceObjectType::PLANET;
    bool irregular = false;   ///< not a sphere
    bool hasRings = false;    ///< shifts the order of the scene children
    std::string starClass;    ///< spectral class of a star
    short nChildren = 0;      ///< planets of a star, moons of a planet; stars (or planets) of a barycentre
    std::string infoUrl;      ///< encyclopedia page; empty when none
    std::string infoUrlNasa;  ///< space-agency page; empty when none

    // --- Physical data ---
    float mass = 0;                 ///< kg (a star's entered value is solar masses until init)
    float radius = 0;               ///< m (a star's entered value is solar radii until init)
    float albedo = 0;               ///< geometric albedo
    float surfaceTemperature = 0;   ///< K
    float atmosphericPressure = 0;  ///< atm; negative: no solid surface (gas giant)
    double rotationPeriod = 0;      ///< days, sidereal
    double axialTilt = 0;           ///< degrees entered, radians after init
    float surfaceGravity = 0;       ///< m/s²
    float luminosity = 0;           ///< solar luminosities (stars and brown dwarfs)
    float correctedLuminosity = 0;  ///< luminosity^(1/8) × 10
    float absoluteMagnitude = 12;
    float apparentMagnitude = 12;
    float defaultMagnitudeCorrection = 0;
    glm::vec4 color{255.0f, 255.0f, 255.0f, 1.0f};

    // --- Orbital elements and orbit state ---
    double semimajorAxis = 0;      ///< m; 0 for a body that does not move
    double eccentricity = 0;
    double inclination = 0;        ///< degrees relative to the parent's equator entered; radians absolute after init
    double longAscendingNode = 0;  ///< degrees relative to the parent entered; radians absolute after init
    double argPeriapsis = 0;       ///< degrees entered, radians after init
    double meanAnomaly2000 = 0;    ///< degrees at 2000-01-01 00:00 entered, radians after init
    double translationPeriod = 0;  ///< days; 0 = no motion
    double translation_w = 0;      ///< mean motion, rad per millisecond
    int64_t translationPeriodMilliseconds = 1;
    double meanAnomaly0 = 0;       ///< rad at time 0 of the millisecond clock
    double meanAnomaly = 0;        ///< rad, last update
    double trueAnomaly = 0;        ///< rad, last update
    double cosAscendingNode = 1, sinAscendingNode = 0, cosInclination = 1, sinInclination = 0;
    /// Tilt of the plane the elements are referred to, about +x: 0 for the scene's equator;
    /// the obliquity for a body whose orbit turns about the ecliptic pole (the Moon).
    /// Degrees entered, radians after init.
    double orbitPlaneTilt = 0;
    /// Steady turning of the node and of the argument of periapsis since J2000, in that
    /// plane. Degrees per Julian year entered, radians per millisecond after init; 0 for
    /// a fixed ellipse.
    double nodalPrecession = 0;
    double apsidalPrecession = 0;
    double hillSphereRadius = 0;      ///< m, clamped (capture and navigation)
    double realHillSphereRadius = 0;  ///< m, unclamped (distance of L1 and L2)

    // --- Links (set at load; not owned) ---
    GameObject* surfaceObject = nullptr;
    SpaceSurface* surfaceComponent = nullptr;
    GameObject* shadowObject = nullptr;
    Light* lightComponent = nullptr;
    LensFlare* lensFlareComponent = nullptr;
    SphereCollider* surfaceSphereColider = nullptr;
    GameObject* label = nullptr;
    GameObject* farFlare = nullptr;
    SpaceObject* parentSpaceObject = nullptr;
    SpaceObject* parentStar = nullptr;
    Spaceship* spaceshipObject = nullptr;
    OwnedTrajectory trajectory;  ///< the orbit line, created with the component

    // --- Registry indices (−1 where a level does not apply) ---
    short solarSystemIndex() const { return _solarSystemIndex; }
    short starIndex() const { return _starIndex; }
    short planetIndex() const { return _planetIndex; }
    short satelliteIndex() const { return _satelliteIndex; }
    void setIndex(short ss, short s, short p, short m);

    /// Sets the indices and prepares the body for its first update (once, at load).
    void init(short ss, short s, short p, short m);
    /// Places the body for the frame's date and shows or hides its orbit line for the view
    /// (called by the universe update).
    void updatePosition(const FrameView& view);

    double calculateMeanAnomaly(DateTime date) const;
    double calculateMeanAnomaly(Milliseconds time) const;
    /// First-order true anomaly (one step of E = M + e·sin M).
    double calculateTrueAnomaly(DateTime date) const;
    double calculateTrueAnomaly(Milliseconds time) const;
    double calculateTrueAnomaly(double meanAnomaly) const;
    /// A whole number is a time, never a mean anomaly: say Milliseconds(…) or pass the date.
    template <class T>
        requires std::is_integral_v<T>
    double calculateTrueAnomaly(T) const = delete;
    /// r = a(1−e²)/(1 + e·cos ν), metres.
    double calculateDistanceFromFocus(double trueAnomaly) const;
    /// Position relative to the parent, metres.
    glm::dvec3 calculatePosition(DateTime date) const;
    glm::dvec3 calculatePosition(double trueAnomaly) const;
    template <class T>
        requires std::is_integral_v<T>
    glm::dvec3 calculatePosition(T) const = delete;
    /// As calculatePosition(date) with the exact Kepler solution; stores the anomalies.
    glm::dvec3 calculatePositionAndUpdate(DateTime date);
    /// The orbit as it stands (converted elements, the cached cos/sin, the plane's tilt), with
    /// the G·M its period implies. Valid once the body is initialised.
    KeplerOrbit orbit() const;
    /// The orbit turned by the precession rates to a time.
    KeplerOrbit orbitAt(Milliseconds time) const;
    /// G·M of the focus implied by the period and semi-major axis, m³/s²; 0 without motion.
    double gravitationalParameter() const;
    /// Velocity relative to the parent, m/s.
    glm::dvec3 calculateOrbitalSpeed() const;
    glm::dvec3 calculateOrbitalSpeed_highPrecision() const;
    /// m/s² at a distance in metres.
    float calculateGravity(float distance) const;
    /// Vector from the body to the point, metres.
    glm::dvec3 getLagrangePoint(LagrangePoint point) const;
    float getEffectiveRadius(float distanceFromCamera) const;
    float getStarLightIntesity(float distanceFromStar) const;
    bool hasAtmosphere() const;
    glm::vec3 getRotationAxis() const;
    /// A new copy of the surface object (showcase screens); nullptr when there is none.
    GameObject* getSurfaceInstance() const;
    LensFlare* getLensFlare() const { return lensFlareComponent; }
    void updateSurface(const FrameView& view);
    void updateSurfaceMaterials();
    void updateSolarFlares(bool enable);
    void disableTrajectory();
    /// Apparent magnitude seen from the view's camera; also stored in apparentMagnitude.
    float calculateApparentMagnitude(const FrameView& view);
    /// translation_w = 2π / (period × 8.64e7), 0 when that product is 0.
    void setTranslationW(double periodDays);
    /// Whole milliseconds of a period in days, truncated; a product that lands within a
    /// microsecond below a whole millisecond (0.3 days) counts as that millisecond.
    static int64_t periodMilliseconds(double periodDays);

private:
    /// Star-only load step: solar units to SI, colour, luminosity, light and flare.
    void initStar();
    /// The star that lights this body (the barycentre when its system has no star).
    SpaceObject* findParentStar() const;
    /// Places the body on its orbit for the view's time and shows or hides its orbit line.
    void placeOnOrbit(const FrameView& view, double viewingDistance);
    /// A star's magnitude, colour, glare and light for the camera at this distance (m).
    void updateStarLight(double viewingDistance);
    /// Apparent magnitude for a camera at this world position, without storing it; scale
    /// is the scene units per metre.
    float magnitudeSeenFrom(const glm::dvec3& cameraWorld, double scale) const;
    /// Node and argument of periapsis at a time (ms since 0001-01-01), turned by the
    /// precession rates; the fixed values for a fixed ellipse.
    void orientationAt(Milliseconds time, double& node, double& periapsis) const;
    /// Sets the node, periapsis and their cached cos/sin for a time.
    void applyPrecession(Milliseconds time);

    double longAscendingNodeJ2000 = 0;  ///< rad, before precession
    double argPeriapsisJ2000 = 0;       ///< rad, before precession
    short _solarSystemIndex = -1;
    short _starIndex = -1;
    short _planetIndex = -1;
    short _satelliteIndex = -1;
};
