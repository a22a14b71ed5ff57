#pragma once
// How a mesh's surface looks: a procedural kind with its colours and seed, an optional image,
// and how light treats it. Plain data the renderer turns into a shader and its parameters.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "PaintedMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Material {
    /// The procedural surface drawn when no texture is named (or it cannot be loaded).
    enum class SurfaceKind : int {
        Plain = 0,       ///< the first colour, flat
        Rocky = 1,       ///< noise-mixed colours with dark plains and craters
        GasGiant = 2,    ///< latitude bands of the colours with turbulence
        IceGiant = 3,    ///< faint bands, nearly uniform
        Icy = 4,         ///< bright ice with cracks
        Volcanic = 5,    ///< sulphur colours with dark spots
        Star = 6,        ///< granulation with limb darkening
        BrownDwarf = 7,  ///< dark red bands, self-lit
        Sky = 8,         ///< seen from inside: the Milky Way band over a dark sky
        Disc = 9,        ///< a galaxy disc seen from outside, spiral arms
    };
    /// How lights act on the surface.
    enum class Lighting : int {
        Lit = 0,       ///< lit by the nearest star's point light; the night side is dark
        Unlit = 1,     ///< the colours as they are
        Emissive = 2,  ///< self-lit and brighter than 1 towards the centre (stars)
    };

    SurfaceKind kind = SurfaceKind::Plain;
    /// Base colours, main first (RGBA 0..1); at least one is used, white when empty.
    std::vector<glm::vec4> colors;
    uint32_t seed = 0;  ///< procedural noise seed; the same seed draws the same surface
    /// Tint applied over the whole surface (RGBA 0..1); its alpha is the surface's opacity.
    glm::vec4 color{1.0f};
    std::string textureName;       ///< resource name of a day image; empty: procedural
    std::string nightTextureName;  ///< resource name of night lights, shown on the dark side
    /// A day map the program painted (no file); used when textureName is empty or missing.
    std::shared_ptr<const PaintedMap> map;
    Lighting lighting = Lighting::Lit;
    float brightness = 1.0f;  ///< multiplies the final colour

    /// The first colour (white when there is none).
    glm::vec4 baseColor() const { return colors.empty() ? glm::vec4(1.0f) : colors.front(); }
    /// A gas giant's fourth colour is its great storm (Jupiter's red spot): that colour with
    /// alpha 1, or (0, 0, 0, 0) when the surface has none.
    static glm::vec4 stormColor(const Material& m) {
        if (m.kind != SurfaceKind::GasGiant || m.colors.size() < 4) return glm::vec4(0.0f);
        return glm::vec4(glm::vec3(m.colors[3]), 1.0f);
    }
};
