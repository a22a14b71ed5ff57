/*
 * Keeps the label on its own object in step with the design screen's model, writing the text only
 * when the model differs from the last one shown.
 */
#include "SpaceshipDesign/SpaceshipDesignSpacecraftType.h"

#include "SpaceshipDesign/SpacecraftCatalogue.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTextLabel.h"

void SpaceshipDesignSpacecraftType::Start() {
    textScpacecraftType = gameObject().getComponent<UiTextLabel>();
    spacecraftType = SpaceshipModelType::STS;
    if (textScpacecraftType) textScpacecraftType->text = "Space Shuttle";
}

void SpaceshipDesignSpacecraftType::Update() {
    if (SpaceshipDesignScreen::spaceshipModelType == spacecraftType) return;
    // Stored even without a label, so the early return works either way.
    spacecraftType = SpaceshipDesignScreen::spaceshipModelType;
    if (textScpacecraftType)
        textScpacecraftType->text = SpacecraftCatalogue::displayName(spacecraftType);
}
