#include "platform/render/MeshBuilder.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

void addTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

}  // namespace

MeshData MeshBuilder::sphere(int slices, int stacks) {
    slices = std::max(slices, 3);
    stacks = std::max(stacks, 2);
    MeshData m;
    const float twoPi = glm::two_pi<float>();
    // A seam column of duplicated vertices keeps u continuous from 0 to 1 for textures.
    for (int j = 0; j <= stacks; ++j) {
        const float v = float(j) / float(stacks);
        const float lat = (v - 0.5f) * glm::pi<float>();
        for (int i = 0; i <= slices; ++i) {
            const float u = float(i) / float(slices);
            const float lon = u * twoPi;
            const glm::vec3 p(std::cos(lat) * std::cos(lon), std::sin(lat),
                              std::cos(lat) * std::sin(lon));
            const glm::vec3 t(-std::sin(lon), 0.0f, std::cos(lon));
            m.vertices.push_back({p, p, glm::vec4(t, 1.0f), glm::vec2(u, v)});
        }
    }
    const uint32_t row = uint32_t(slices + 1);
    for (int j = 0; j < stacks; ++j) {
        for (int i = 0; i < slices; ++i) {
            const uint32_t a = uint32_t(j) * row + uint32_t(i);
            const uint32_t b = a + 1;
            const uint32_t c = a + row;
            const uint32_t d = c + 1;
            // Rows go south to north and columns from +x towards +z; this order makes the
            // cross product point outwards (checked by the mesh tests).
            // At a pole one of the pair collapses to a line and is left out.
            if (j != 0) addTriangle(m, a, d, b);
            if (j != stacks - 1) addTriangle(m, a, c, d);
        }
    }
    return m;
}

MeshBuilder::IndexRange MeshBuilder::sphereStacks(int slices, int stacks, int firstStack,
                                                  int endStack) {
    slices = std::max(slices, 3);
    stacks = std::max(stacks, 2);
    firstStack = std::clamp(firstStack, 0, stacks);
    endStack = std::clamp(endStack, firstStack, stacks);
    // The stacks at the poles have one triangle a slice, the others two (see sphere()).
    const auto indicesBefore = [&](int stack) {
        if (stack <= 0) return 0;
        const int full = std::min(stack, stacks - 1) - 1;
        return 3 * slices * (1 + 2 * full + (stack == stacks ? 1 : 0));
    };
    return {indicesBefore(firstStack), indicesBefore(endStack) - indicesBefore(firstStack)};
}

MeshData MeshBuilder::ring(float inner, float outer, int segments) {
    segments = std::max(segments, 3);
    MeshData m;
    for (int face = 0; face < 2; ++face) {
        const glm::vec3 n(0.0f, face == 0 ? 1.0f : -1.0f, 0.0f);
        const uint32_t base = uint32_t(m.vertices.size());
        for (int i = 0; i <= segments; ++i) {
            const float v = float(i) / float(segments);
            const float a = v * glm::two_pi<float>();
            const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
            const glm::vec4 t(dir, 1.0f);
            m.vertices.push_back({dir * inner, n, t, glm::vec2(0.0f, v)});
            m.vertices.push_back({dir * outer, n, t, glm::vec2(1.0f, v)});
        }
        for (int i = 0; i < segments; ++i) {
            const uint32_t a = base + uint32_t(2 * i), b = a + 1, c = a + 2, d = a + 3;
            if (face == 0) {
                addTriangle(m, a, c, b);
                addTriangle(m, b, c, d);
            } else {
                addTriangle(m, a, b, c);
                addTriangle(m, b, d, c);
            }
        }
    }
    return m;
}

MeshData MeshBuilder::disc(int segments) {
    segments = std::max(segments, 3);
    MeshData m;
    for (int face = 0; face < 2; ++face) {
        const glm::vec3 n(0.0f, face == 0 ? 1.0f : -1.0f, 0.0f);
        const glm::vec4 t(1.0f, 0.0f, 0.0f, 1.0f);
        std::vector<uint32_t> rim;
        for (int i = 0; i < segments; ++i) {
            const float a = float(i) / float(segments) * glm::two_pi<float>();
            const glm::vec3 p(std::cos(a), 0.0f, std::sin(a));
            rim.push_back(uint32_t(m.vertices.size()));
            m.vertices.push_back({p, n, t, glm::vec2(0.5f + 0.5f * p.x, 0.5f + 0.5f * p.z)});
        }
        // Every other corner is cut off as a small triangle, then every other corner of the
        // polygon left, down to the last triangle: the triangles' edges are about log2(segments)
        // rims long in all, where a fan from the centre has `segments` radii, each of which
        // the software rasterizer shades along on both sides.
        while (rim.size() > 2) {
            std::vector<uint32_t> kept;
            for (std::size_t j = 0; j + 1 < rim.size(); j += 2) {
                const uint32_t a = rim[j], b = rim[j + 1], c = rim[(j + 2) % rim.size()];
                if (face == 0)
                    addTriangle(m, c, b, a);
                else
                    addTriangle(m, a, b, c);
                kept.push_back(a);
            }
            if (rim.size() % 2 == 1) kept.push_back(rim.back());
            rim = std::move(kept);
        }
    }
    return m;
}

MeshData MeshBuilder::quad() {
    MeshData m;
    const glm::vec3 n(0.0f, 0.0f, -1.0f);
    const glm::vec4 t(1.0f, 0.0f, 0.0f, 1.0f);
    m.vertices = {{{-1, -1, 0}, n, t, {0, 0}},
                  {{1, -1, 0}, n, t, {1, 0}},
                  {{1, 1, 0}, n, t, {1, 1}},
                  {{-1, 1, 0}, n, t, {0, 1}}};
    // Seen from −z the square's +x is on the viewer's right in the left-handed frame.
    m.indices = {0, 2, 1, 0, 3, 2};
    return m;
}
