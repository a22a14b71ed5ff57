#pragma once
// A built-in mesh drawn at its object with a material: the unit sphere of a body's surface,
// a ring annulus, a flat disc or a quad. The object's transform places and scales it.

#include "Component.h"
#include "DrawableVisitor.h"
#include "Material.h"

class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    void accept(DrawableVisitor& visitor) const override { visitor.visit(*this); }
    enum class MeshKind : int {
        Sphere = 0,  ///< radius 1, poles on ±y, with normals and tangents
        Ring = 1,    ///< annulus in the x–z plane from ringInner to ringOuter
        Disc = 2,    ///< radius-1 disc in the x–z plane, both faces
        Quad = 3,    ///< 2×2 square in the x–y plane facing −z
    };

    MeshKind mesh = MeshKind::Sphere;
    Material material;
    float ringInner = 1.2f;  ///< object units, Ring only
    float ringOuter = 2.3f;  ///< object units, Ring only
    /// Seen from inside (sky spheres): the back faces are drawn and depth is not written.
    bool insideOut = false;
};
