/*
 * Keeps one spacecraft picture active, the one matching the model chosen on the design screen.
 * Start() looks up the children and Update() compares the screen's model with selectedSpacecraft,
 * so pictures are switched only on a change.
 */
#include "SpaceshipDesign/SpaceshipDesignSpacecraftButtons.h"

#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "platform/scene/GameObject.h"

std::array<GameObject*, SpaceshipDesignSpacecraftButtons::PictureCount>
SpaceshipDesignSpacecraftButtons::pictures() const {
    // The order must follow the numeric values of SpaceshipModelType, because show() compares the
    // array index with the enum value.
    return {shuttleSpacecraft, falconSpacecraft,   ferrySpacecraft,
            lewisSpacecraft,   orionSpacecraft,    daedalusSpacecraft,
            antimatterSpacecraft, ramjetSpacecraft, warpSpacecraft};
}

void SpaceshipDesignSpacecraftButtons::show(SpaceshipModelType model) {
    selectedSpacecraft = model;
    const auto all = pictures();
    // Any other value (the satellites' model) shows none.
    for (int i = 0; i < PictureCount; ++i)
        setActiveIfPresent(all[static_cast<std::size_t>(i)], static_cast<int>(model) == i);
}

void SpaceshipDesignSpacecraftButtons::Start() {
    GameObject& o = gameObject();
    shuttleSpacecraft = o.child(0);
    falconSpacecraft = o.child(1);
    ferrySpacecraft = o.child(2);
    lewisSpacecraft = o.child(3);
    orionSpacecraft = o.child(4);
    daedalusSpacecraft = o.child(5);
    antimatterSpacecraft = o.child(6);
    ramjetSpacecraft = o.child(7);
    warpSpacecraft = o.child(8);
    // Comes after the lookups, since show() acts on the pointers just stored.
    show(SpaceshipModelType::STS);
}

void SpaceshipDesignSpacecraftButtons::Update() {
    if (SpaceshipDesignScreen::spaceshipModelType != selectedSpacecraft)
        show(SpaceshipDesignScreen::spaceshipModelType);
}
