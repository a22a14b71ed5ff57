#pragma once
// The main view's orbit camera: looks at a target body or spacecraft from an azimuth,
// an altitude angle and a distance.

#include "platform/scene/Component.h"

class GameObject;
class SpaceObject;

class SpaceCamera : public ComponentOf<SpaceCamera> {
public:
    GameObject* target = nullptr;            ///< the object looked at
    SpaceObject* targetComponent = nullptr;  ///< its SpaceObject
    float distanceFromTarget = 1.06f;        ///< scene units
    float distanceFromTarget_m = 0;          ///< metres, refreshed every frame
};
