#pragma once
// The visible model of a body (its child 0): turns with the body's sidereal rotation under
// the simulation clock, keeps a tidally locked face towards the parent, and holds the
// atmosphere, cloud and ring settings the renderer draws.

#include "platform/scene/Component.h"

#include <cstdint>

class GameObject;
class SpaceObject;

class SpaceSurface : public ComponentOf<SpaceSurface> {
public:
    SpaceObject* parentObject = nullptr;  ///< the body; set by init
    double rotation_w = 0;                ///< rad per millisecond; 0 for a period of 0
    int64_t rotationPeriodMilliseconds = 1;
    /// Clock time (ms since 0001-01-01) of the last applied rotation; starts at J2000.
    int64_t timeMs = 63'082'281'600'000;
    bool tidalLockedSurface = false;  ///< rotation period equals the orbital period
    bool tidalLockedClouds = false;   ///< scene setting: clouds keep facing the parent
    float cloudSpeedFactor = 0.4f;    ///< cloud turn relative to the surface's
    bool hasClouds = false;
    float objectInfoRotationSpeed = 1;  ///< degrees per second on showcase screens

    // Atmosphere, clouds and rings as plain data for the renderer.
    GameObject* atmosphereObject = nullptr;  ///< child 0 when the body has an atmosphere
    GameObject* cloudsObject = nullptr;      ///< child 1 when the surface has clouds
    GameObject* ringObject = nullptr;        ///< the ring model when the body has rings
    bool atmosphereActive = false;
    float atmosphereHeight = 0.03f;  ///< scene units over the unit sphere
    bool cloudsActive = false;
    float cloudRadius = 1.0025f;  ///< relative to the surface radius
    bool solarFlaresPlaying = false;
    bool prominencesEnabled = false;  ///< stars of radius ≥ 2e7 m
    int materialRefreshes = 0;        ///< star material refreshes asked for so far

    /// Prepares the surface for the main view; the body's node and tilt must still be in
    /// degrees (already folded with the parent's).
    void init(SpaceObject& body);
    /// Turns the surface to Globals::timeMs (tidally locked: faces the parent body).
    void UpdateRotation();
    /// Shows the atmosphere and clouds only around the camera target's planet.
    void UpdateAtmosphere();
    /// UpdateRotation, then UpdateAtmosphere.
    void updateSurface();
    /// Refreshes a star's corona and prominences; nothing for other bodies.
    void updateMaterials();
    /// Starts the flare particles when enabled and not playing; stops them when disabled.
    void updateSolarFlares(bool enable);
    /// rotation_w = 2π / (period × 8.64e7), 0 when that product is 0. Period in days.
    void setRotationW(double periodDays);
    SpaceObject* getParentSpaceObject() const { return parentObject; }
};
