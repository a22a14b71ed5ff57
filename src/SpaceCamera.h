#pragma once
// The main view's orbit camera: looks at a target body or spacecraft from an azimuth,
// an altitude angle and a distance. It stays about Constants::DefaultCameraDistance scene
// units from its target; zooming changes Globals::Scale instead of moving the camera.

#include "platform/scene/Component.h"

#include <cstdint>

#include <glm/vec3.hpp>

class GameObject;
class SpaceObject;

class SpaceCamera : public ComponentOf<SpaceCamera> {
public:
    static constexpr int64_t TIME_DRAG_TICKS = 2'000'000;   ///< 0.2 s: a shorter press is a tap
    static constexpr int64_t MOVEMENT_TIMEOUT = 4'000'000;  ///< 0.4 s: longest glide
    static constexpr float MIN_DISTANCE_RADIUS = 2.5f;      ///< closest approach, body radii

    GameObject* target = nullptr;            ///< the object looked at
    SpaceObject* targetComponent = nullptr;  ///< its SpaceObject
    float angle_az = 0;                      ///< radians, root x–z plane, from +x towards +z
    /// Radians; positive values put the camera below the reference plane.
    float angle_alt = 0.7853982f;
    float distanceFromTarget = 1.06f;  ///< scene units
    float distanceFromTarget_m = 0;    ///< metres, refreshed every frame
    float MaxDistance = 1.1e27f;       ///< metres, largest camera distance (set by zoom)
    glm::vec3 cameraOffset{0.0f};      ///< world point looked at

    /// Registers this camera as the universe's main camera.
    void Start() override;

    /// Takes the target at a distance in scene units (at the current Globals::Scale), then
    /// zooms by 1 so the camera is 1.06 units away at the same distance in metres, and works
    /// out the brightest magnitude in view.
    void init(GameObject* newTarget, float distance);
    /// Divides the camera distance by factor³, no nearer than 2.5 target radii and no farther
    /// than MaxDistance, by changing Globals::Scale; re-centres the universe on the target.
    void zoom(float factor);
    /// Keeps Globals::Scale ≤ Constants::MaxScale and the camera ≥ 1.06 units away.
    void correctCameraDistance();
    /// Sets both angles (radians) and places the camera.
    void setOrientation(float alt, float az);
    /// The camera's frame update, called by the universe update: refreshes the distance in
    /// metres, re-centres the universe on the target and places the camera looking at it.
    void UpdateCameraPosition();

    double getAzimut() const { return angle_az; }
    double getAltitude() const { return angle_alt; }
    float getDistaceFromTarget() const { return distanceFromTarget_m; }   ///< metres
    float getRawDistaceFromTarget() const { return distanceFromTarget; }  ///< scene units
    glm::vec3 getCameraPosition() const;                                  ///< world position
    /// Target radius × 2.5 × Globals::Scale, scene units (0 without a target).
    float getMinDistance() const;

private:
    void placeCamera();
};
