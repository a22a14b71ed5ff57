#pragma once
// The bubble of warped space around a warp ship: a shell of the object's unit sphere that
// bends what lies behind it. The object's scale sets its size; the pinch is how strongly
// its rim bends (2 at the speed of light … 20 at walking pace).

#include "Component.h"
#include "DrawableVisitor.h"

class WarpBubble : public ComponentOf<WarpBubble> {
public:
    void accept(DrawableVisitor& visitor) const override { visitor.visit(*this); }
    float pinch = 20.0f;
    /// Counts changes of the pinch, so a renderer refreshes its parameters only then.
    unsigned revision = 0;
};
