/*
 * Points a moon's record at its scene object and the SpaceObject component found on it.
 */
#include "SpaceObjects/Satellite.h"

#include "SpaceObjects/SpaceObject.h"
#include "platform/scene/GameObject.h"

void Satellite::LoadSatellite(GameObject& object) {
    satelliteObject = &object;
    satelliteObjectComponent = object.getComponent<SpaceObject>();
}
