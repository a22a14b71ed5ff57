#pragma once
// A sphere that taps can hit, centred on its object.

#include "Component.h"

class SphereCollider : public ComponentOf<SphereCollider> {
public:
    float radius = 0.5f;  ///< object units (scaled with the object)
};
