/*
 * Copies four names from the published plan to four labels. Each component finds the label on its
 * own object in Start, then calls its own Update so that the name is there at once. Later updates
 * copy the name again without checking for a change, so a new plan needs no notification.
 */
#include "SpaceshipDesign/SpaceshipDesignPlaceNames.h"

#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTextLabel.h"

using Screen = SpaceshipDesignScreen;

namespace {

// An object without a label is skipped, so the component then does nothing.
void show(UiTextLabel* label, const std::string& name) {
    if (label) label->text = name;
}

}  // namespace

void SpaceshipDesignOrigin::Start() {
    textSpaceshipOrigin = gameObject().getComponent<UiTextLabel>();
    Update();
}
void SpaceshipDesignOrigin::Update() {
    show(textSpaceshipOrigin, Screen::originName);
}

void SpaceshipDesignDestinationStar::Start() {
    textSpaceshipDestinationStar = gameObject().getComponent<UiTextLabel>();
    Update();
}
void SpaceshipDesignDestinationStar::Update() {
    show(textSpaceshipDestinationStar, Screen::destinationSolarSystemName);
}

void SpaceshipDesignDestinationPlanet::Start() {
    textSpaceshipDestinationPlanet = gameObject().getComponent<UiTextLabel>();
    Update();
}
void SpaceshipDesignDestinationPlanet::Update() {
    show(textSpaceshipDestinationPlanet, Screen::destinationPlanetName);
}

void SpaceshipDesignDestinationSatellite::Start() {
    textSpaceshipDestinationSatellite = gameObject().getComponent<UiTextLabel>();
    Update();
}
void SpaceshipDesignDestinationSatellite::Update() {
    show(textSpaceshipDestinationSatellite, Screen::destinationSatelliteName);
}
