#pragma once
// The GLSL sources of the renderer, one vertex/fragment pair per shader, written in the common
// subset of GLSL 3.30 and GLSL ES 3.00 (ShaderProgram adds the version line).
//
// Depth comes in two variants of every source. Built with REVERSED_Z defined, clip z is the
// near distance, so depth = near / w: with glClipControl's 0..1 depth range and a float depth
// buffer this resolves a moon's surface a few metres away and a galaxy at 1e26 m in one frame,
// and, since no shader writes gl_FragDepth, the rasterizer rejects hidden fragments before
// shading them. Without clip control (WebGL2, a fixed-point depth buffer) every shader writes
// a logarithmic depth instead, gl_FragDepth = log2(1 + w) / log2(1 + far), from the clip-space
// w: about 4e-6 relative precision everywhere in 24 bits, at the cost of early rejection.
//
// Surface, Clouds and Ring sample their look from a texture (an image or a baked copy, see
// SurfaceBaker); built with PROCEDURAL_LOOK defined they evaluate the noise per fragment.
// Built with CLIP_PLANE defined (desktop GL only), the meshes are clipped to the side of the
// plane u_clipPlane (in the mesh's own coordinates) where its value is positive. Surface built
// with TRUE_SPHERE finds the unit sphere along each pixel's ray through a mesh grown to cover
// it (u_eyeLocal, u_meshScale, as the atmosphere does) and writes that point's depth.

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
extern const ShaderSource Model;       ///< spacecraft models: vertex colours, lit by a star
extern const ShaderSource Flame;       ///< engine flames: additive cones
extern const ShaderSource Bubble;      ///< the warp bubble's shell
/// The daylit sky seen from inside an atmosphere: a full-screen pass at the far plane over
/// the stars, blue (the atmosphere's colour) from the horizon up, bright about the Sun.
extern const ShaderSource DaySky;
/// Procedural looks evaluated once into textures with the sphere mesh's uv: u_mode 0 a
/// surface's colour, 1 cloud cover (red), 2 ring bands across the width (red, along x).
extern const ShaderSource Bake;
}  // namespace ShaderSources
