#pragma once
// The application manager on the universe root: brings the simulation up on its first frame
// and drives the universe update every frame.

#include "platform/scene/Component.h"

class UniverseManager : public ComponentOf<UniverseManager> {
public:
    /// The system, star, planet and moon of the body the camera starts on (Earth).
    short initialSolarSystemIndex = 0;
    short initialStarIndex = 0;
    short initialPlanetIndex = 2;
    short initialSatelliteIndex = -1;

    bool initialized = false;  ///< the first frame's set-up has run
    /// False when the first frame found no loadable universe under the root; the manager
    /// then does nothing.
    bool loaded = false;

    int executionOrder() const override { return Component::ExecutionOrderManager; }

    /// Registers the manager and the scene's random source with the universe.
    void Start() override;
    /// First frame: loads the universe and aims the camera at the initial body 2.5 radii away,
    /// 45° above the reference plane. Every frame: the universe update, then the root's scale.
    void Update() override;
};
