#pragma once
// Turns the Milky Way's layers once, when it starts, so the sky background lines up with the
// scene's equatorial frame. It does nothing per frame.

#include "platform/scene/Component.h"

#include <glm/gtc/quaternion.hpp>

class SkyboxManager : public ComponentOf<SkyboxManager> {
public:
    /// Turns the object by 60.2° about z, then 5.58° about x, then −266.42° about y, each
    /// about its own current axes.
    void Start() override;

    /// The turn Start applies to an unturned object (local rotation afterwards).
    static glm::quat orientation();
};
