#pragma once
// The design screen's four place names: the origin, and the destination's star system,
// planet and moon, as the published plan names them. Each lives on its label's object and
// shows its name from the start and on every frame. Four one-line views of the same kind,
// kept together.

#include "platform/scene/Component.h"

#include <string>

class UiTextLabel;

class SpaceshipDesignOrigin : public ComponentOf<SpaceshipDesignOrigin> {
public:
    UiTextLabel* textSpaceshipOrigin = nullptr;
    void Start() override;
    void Update() override;
};

class SpaceshipDesignDestinationStar : public ComponentOf<SpaceshipDesignDestinationStar> {
public:
    UiTextLabel* textSpaceshipDestinationStar = nullptr;
    void Start() override;
    void Update() override;
};

class SpaceshipDesignDestinationPlanet : public ComponentOf<SpaceshipDesignDestinationPlanet> {
public:
    UiTextLabel* textSpaceshipDestinationPlanet = nullptr;
    void Start() override;
    void Update() override;
};

class SpaceshipDesignDestinationSatellite
    : public ComponentOf<SpaceshipDesignDestinationSatellite> {
public:
    UiTextLabel* textSpaceshipDestinationSatellite = nullptr;
    void Start() override;
    void Update() override;
};
