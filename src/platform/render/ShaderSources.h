#pragma once
// The GLSL sources of the renderer, one vertex/fragment pair per shader, written in the common
// subset of GLSL 3.30 and GLSL ES 3.00 (ShaderProgram adds the version line).
//
// Depth: every shader writes a logarithmic depth, gl_FragDepth = log2(1 + w) / log2(1 + far),
// from the clip-space w (the distance along the view axis). One 24-bit depth buffer then
// resolves a moon's surface a few metres away and a galaxy at 1e26 m in the same frame with
// about 4e-6 relative precision everywhere. Reversed-Z with glClipControl would keep early
// depth rejection, but WebGL2 has no clip control, and this scheme builds unchanged for both.

struct ShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

namespace ShaderSources {
extern const ShaderSource Surface;     ///< lit, emissive or unlit meshes with procedural looks
extern const ShaderSource Atmosphere;  ///< additive limb glow on an inflated sphere
extern const ShaderSource Clouds;      ///< lit, translucent noise on an inflated sphere
extern const ShaderSource Ring;        ///< banded annulus with the planet's shadow
extern const ShaderSource Billboard;   ///< camera-facing sprites, glows, coronas, flares
extern const ShaderSource Line;        ///< polylines expanded to pixel-wide quads
extern const ShaderSource Points;      ///< starfields, particles and prominences
extern const ShaderSource Overlay;     ///< screen-space text and 2D lines
}  // namespace ShaderSources
