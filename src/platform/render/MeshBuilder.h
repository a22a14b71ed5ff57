#pragma once
// The built-in meshes as plain vertex arrays, before they reach the GPU: the unit sphere of
// the body surfaces, ring annuli, discs and quads. Triangles wind so that (b − a) × (c − a)
// points out of the visible face in the scene's own coordinates.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;   ///< unit
    glm::vec4 tangent;  ///< unit, along increasing u; w is the bitangent's sign
    glm::vec2 uv;       ///< texture coordinates, 0..1
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  ///< three per triangle
};

class MeshBuilder {
public:
    /// Radius-1 sphere with poles on ±y: `slices` around (≥ 3), `stacks` pole to pole (≥ 2).
    /// u runs with longitude from +x towards +z, v from the south pole (0) to the north (1).
    static MeshData sphere(int slices, int stacks);
    /// Where the triangles of stacks [firstStack, endStack) (0 the southernmost) lie in the
    /// index list of sphere(slices, stacks): the first index and the number of indices. The
    /// range is clamped to the sphere's stacks.
    struct IndexRange {
        int first = 0;
        int count = 0;
    };
    static IndexRange sphereStacks(int slices, int stacks, int firstStack, int endStack);
    /// Flat annulus in the x–z plane between the radii, seen from +y; u = 0 at the inner edge
    /// and 1 at the outer, v around. Both faces come as separate triangles.
    static MeshData ring(float inner, float outer, int segments);
    /// Radius-1 disc in the x–z plane, both faces; uv maps the square around it.
    static MeshData disc(int segments);
    /// 2×2 square in the x–y plane whose visible face looks towards −z.
    static MeshData quad();
};
