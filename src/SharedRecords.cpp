/*
 * Forgets the shared state by calling each owner's own static reset; a new holder of shared state
 * needs its call here, or its values outlive resetAll().
 */
#include "SharedRecords.h"

#include "Globals.h"
#include "Interface/InterfaceManager.h"
#include "Interface/KeyboardFocus.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpaceshipDesign.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "UniverseManager.h"

void SharedRecords::resetAll() {
    Globals::reset();
    Universe::clear();
    InterfaceManager::clearPanels();
    SpaceshipDesign::reset();
    SpaceshipDesignScreen::reset();
    UniverseManager::resetRequests();
    KeyboardFocus::reset();
}
