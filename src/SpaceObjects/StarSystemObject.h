#pragma once
// Data of a star system entered in the scene: where it is and what it holds.

#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

#include <string>

class StarSystemObject : public ComponentOf<StarSystemObject> {
public:
    std::string starClass;
    short nstars = 0;
    short nplanets = 0;          ///< planets orbiting the barycentre directly
    float distanceFromSun = 0;   ///< light years
    float rightAscension = 0;    ///< degrees, J2000
    float declination = 0;       ///< degrees, J2000
    float totalMass = 0;         ///< kg, computed at load
    glm::vec3 newtonianPosition{0.0f};  ///< metres, computed at load
};
