/*
 * Resets the plan by assigning into state, so the references bound to its fields stay valid.
 */
#include "SpaceshipDesign/SpaceshipDesignScreen.h"

void SpaceshipDesignScreen::reset() {
    state = SpaceshipDesignScreenState{};
}
