#pragma once
// The visible model of a body (its child 0): turns with the body's sidereal rotation under
// the simulation clock, keeps a tidally locked face towards the parent, shows the atmosphere
// and clouds only around the camera target's planet, drives a star's corona, prominences and
// flares, and prepares and spins the copies the showcase screens show.
//
// Surface children of a planet or moon, in order: with an atmosphere, 0 atmosphere, then
// 1 clouds when present, then the ring; without an atmosphere, 0 the ring. A star's effects
// (corona, prominences, flare particles) sit on the surface object itself or its children.

#include "SpaceObjects/FrameView.h"
#include "SpaceObjects/RotationModel.h"
#include "platform/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include <cstdint>

class AtmosphereEffect;
class CloudSphere;
class CoronaEffect;
class GameObject;
class Light;
class ParticleEmitter;
class ProminenceEffect;
class RingEffect;
class RingShadow;
class SpaceObject;

class SpaceSurface : public ComponentOf<SpaceSurface> {
public:
    SpaceObject* parentObject = nullptr;  ///< the body; set by init and initObjectInfo
    double rotation_w = 0;                ///< rad per millisecond; 0 for a period of 0
    int64_t rotationPeriodMilliseconds = 1;
    /// Clock time (ms since 0001-01-01) of the last applied rotation; starts at J2000.
    int64_t timeMs = 63'082'281'600'000;
    /// The body keeps one face to its parent; entered with the catalogue (a flag, since two
    /// roundings of one period need not compare equal).
    bool tidalLockedSurface = false;
    /// The body's pole and prime meridian through time, entered with the catalogue; a body
    /// without rotation elements gets a steady spin about its entered axis at init. A locked
    /// body without elements faces its parent instead (longitude 0 towards it, north along
    /// its orbit's normal).
    RotationModel rotationModel;
    bool tidalLockedClouds = false;   ///< scene setting: clouds keep facing the parent
    float cloudSpeedFactor = 0.4f;    ///< cloud turn relative to the surface's
    bool hasClouds = false;
    /// Display spin on showcase screens, degrees per second (−30 / √period in days).
    float objectInfoRotationSpeed = 1;

    // Links found by child index (none where the body has no such part).
    GameObject* atmosphereObject = nullptr;  ///< child 0 when the body has an atmosphere
    AtmosphereEffect* atmosphereComponent = nullptr;
    GameObject* cloudsObject = nullptr;  ///< child 1 when the surface has clouds
    CloudSphere* cloudsComponent = nullptr;
    GameObject* ringObject = nullptr;  ///< the ring model when the body has rings
    RingEffect* ring = nullptr;
    RingShadow* ringShadow = nullptr;  ///< on the ring object, else on the body's shadow object
    ParticleEmitter* solarFlares = nullptr;   ///< a star's flares: the first emitter found
    CoronaEffect* corona = nullptr;           ///< a star's halo
    ProminenceEffect* prominences = nullptr;  ///< a star's limb loops

    // State as plain data, kept whether or not the effect objects exist.
    bool atmosphereActive = false;
    float atmosphereHeight = 0.03f;  ///< object units over the unit sphere
    bool cloudsActive = false;
    float cloudRadius = 1.0025f;  ///< relative to the surface radius
    bool solarFlaresPlaying = false;
    int flareStarts = 0;              ///< times the flares were started (each start resets them)
    bool prominencesEnabled = false;  ///< stars of radius ≥ 2e7 m
    int materialRefreshes = 0;        ///< star material refreshes asked for so far

    // Lighting of a showcase copy (none in the main view, where the nearest star lights it).
    Light* showcaseLight = nullptr;   ///< the showcase star's light: lights clouds and rings
    bool atmosphereLitByStar = true;  ///< false for a brown dwarf's own glow
    float atmosphereBrightness = 1;
    /// Cloud brightness by light strength: black up to x, white from y (0..1).
    glm::vec2 cloudLightingRamp{0.0f, 1.0f};
    int cloudLightingRebuilds = 0;

    /// Prepares the surface for the main view; the body's node and tilt must still be in
    /// degrees (already folded with the parent's) and a star's radius in metres.
    void init(SpaceObject& body);
    /// Turns the surface to Globals::timeMs (tidally locked: faces the parent body).
    void UpdateRotation(const FrameView& view);
    /// The surface's orientation (body frame to scene, see RotationModel) at a clock time in
    /// ms since 0001-01-01; towardsParent (scene frame) only matters for a locked body
    /// without rotation elements, and a zero vector keeps its present orientation.
    glm::dquat orientationAt(int64_t ms, const glm::dvec3& towardsParent) const;
    /// The pole the body turns counterclockwise about, at a clock time in ms since
    /// 0001-01-01 (scene frame).
    glm::dvec3 spinAxis(int64_t ms) const;
    /// Shows the atmosphere and clouds only around the camera target's planet, sized by the
    /// camera's distance; recomputes the ring shadow.
    void UpdateAtmosphere(const FrameView& view);
    /// UpdateRotation, then UpdateAtmosphere.
    void updateSurface(const FrameView& view);
    /// Refreshes a star's corona and prominences; nothing for other bodies.
    void updateMaterials();
    /// Starts the flare particles when enabled and not playing; stops them when disabled
    /// and playing.
    void updateSolarFlares(bool enable);
    /// rotation_w = 2π / (period × 8.64e7), 0 when that product is 0. Period in days.
    void setRotationW(double periodDays);
    /// Prepares a copy of a main-view surface for a showcase screen: moves it (and its
    /// children) to the given layer, sizes it (3.5 units for planets and moons, 0.9 for
    /// stars) and lights it with the light of the `star` object (may be absent).
    void initObjectInfo(int uiLayer, SpaceObject& body, GameObject* star);
    /// Per-frame display spin of a showcase copy; starts its flares.
    void AnimateObjectInfo();
    SpaceObject* getParentSpaceObject() const { return parentObject; }

private:
    /// Finds atmosphere, clouds and ring by child index for a planet or moon.
    void findShells(const SpaceObject& body);
    /// Colours and switches a star's prominences, corona and flares.
    void prepareStarEffects(const SpaceObject& star);
    void startFlares();
    void setAtmosphere(bool active);
    void setClouds(bool active);
    /// Points the ring shadow from the body towards the star that lights it.
    void recomputeRingShadow();
};
