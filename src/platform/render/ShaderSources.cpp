#include "platform/render/ShaderSources.h"

// Shared pieces, pasted into the sources below by string concatenation.
// Reversed depth: clip z is the near distance, so depth = near / w after the divide, 1 at the
// near plane falling towards 0 far away, which a float depth buffer resolves everywhere.
// Without it, the logarithmic depth is written per fragment.
#define LOG_DEPTH_VS                                                                  \
    "uniform float u_logFc;\n"                                                        \
    "uniform float u_depthNear;\n"                                                    \
    "out float v_flogz;\n"                                                            \
    "void logDepth() {\n"                                                             \
    "  v_flogz = 1.0 + gl_Position.w;\n"                                              \
    "#ifdef REVERSED_Z\n"                                                             \
    "  gl_Position.z = u_depthNear;\n"                                                \
    "#else\n"                                                                         \
    "  gl_Position.z = (log2(max(1e-6, v_flogz)) * u_logFc - 1.0) * gl_Position.w;\n" \
    "#endif\n"                                                                        \
    "}\n"
#define LOG_DEPTH_FS                                                      \
    "uniform float u_logFc;\n"                                            \
    "in float v_flogz;\n"                                                 \
    "#ifdef REVERSED_Z\n"                                                 \
    "void logDepth() {}\n"                                                \
    "#else\n"                                                             \
    "void logDepth() { gl_FragDepth = log2(v_flogz) * u_logFc * 0.5; }\n" \
    "#endif\n"
#define NOISE                                                                                \
    "float hash13(vec3 p) {\n"                                                               \
    "  p = fract(p * 0.1031);\n"                                                             \
    "  p += dot(p, p.zyx + 31.32);\n"                                                        \
    "  return fract((p.x + p.y) * p.z);\n"                                                   \
    "}\n"                                                                                    \
    "float noise3(vec3 p) {\n"                                                               \
    "  vec3 i = floor(p); vec3 f = fract(p); f = f * f * (3.0 - 2.0 * f);\n"                 \
    "  return mix(mix(mix(hash13(i), hash13(i + vec3(1,0,0)), f.x),\n"                       \
    "                 mix(hash13(i + vec3(0,1,0)), hash13(i + vec3(1,1,0)), f.x), f.y),\n"   \
    "             mix(mix(hash13(i + vec3(0,0,1)), hash13(i + vec3(1,0,1)), f.x),\n"         \
    "                 mix(hash13(i + vec3(0,1,1)), hash13(i + vec3(1,1,1)), f.x), f.y),\n"   \
    "             f.z);\n"                                                                   \
    "}\n"                                                                                    \
    "float fbm(vec3 p) {\n"                                                                  \
    "  float s = 0.0; float a = 0.5;\n"                                                      \
    "  for (int i = 0; i < 4; ++i) { s += a * noise3(p); p = p * 2.03 + 17.1; a *= 0.5; }\n" \
    "  return s / 0.9375;\n"                                                                 \
    "}\n"

#define MESH_VS                                                 \
    "layout(location = 0) in vec3 a_position;\n"                \
    "layout(location = 1) in vec3 a_normal;\n"                  \
    "layout(location = 3) in vec2 a_uv;\n"                      \
    "uniform mat4 u_model;\n"                                   \
    "uniform mat4 u_viewProj;\n"                                \
    "uniform mat3 u_normalMatrix;\n"                            \
    "uniform float u_inflate;\n" LOG_DEPTH_VS                   \
    "#ifdef CLIP_PLANE\n"                                       \
    "uniform vec4 u_clipPlane;\n"                               \
    "#endif\n"                                                  \
    "out vec3 v_world;\n"                                       \
    "out vec3 v_normal;\n"                                      \
    "out vec3 v_local;\n"                                       \
    "out vec2 v_uv;\n"                                          \
    "void main() {\n"                                           \
    "  vec4 w = u_model * vec4(a_position * u_inflate, 1.0);\n" \
    "  v_world = w.xyz;\n"                                      \
    "  v_normal = normalize(u_normalMatrix * a_normal);\n"      \
    "  v_local = a_position;\n"                                 \
    "  v_uv = a_uv;\n"                                          \
    "  gl_Position = u_viewProj * w;\n"                         \
    "#ifdef CLIP_PLANE\n"                                       \
    "  gl_ClipDistance[0] = dot(vec4(a_position, 1.0), u_clipPlane);\n" \
    "#endif\n"                                                  \
    "  logDepth();\n"                                           \
    "}\n"

// The procedural look of a surface at a point of the unit sphere, from its kind, colours and
// seed; the surface shader and the baking pass share it, so a baked texture looks the same.
#define PROCEDURAL_UNIFORMS                                      \
    "uniform int u_kind;\n"                                      \
    "uniform vec4 u_c0; uniform vec4 u_c1; uniform vec4 u_c2;\n" \
    "uniform vec4 u_c3;\n"                                       \
    "uniform float u_seed;\n"
#define PROCEDURAL \
    "vec3 palette(float t) {\n"                                                                \
    "  return t < 0.5 ? mix(u_c0.rgb, u_c1.rgb, t * 2.0) : mix(u_c1.rgb, u_c2.rgb, t * 2.0 - " \
    "1.0);\n"                                                                                  \
    "}\n"                                                                                      \
    "vec3 procedural(vec3 p) {\n"                                                              \
    "  vec3 q = p + vec3(u_seed, u_seed * 0.37, u_seed * 0.71);\n"                             \
    "  if (u_kind == 0) return u_c0.rgb;\n"                                                    \
    "  if (u_kind == 2 || u_kind == 3 || u_kind == 7) {\n"                                     \
    "    float turb = fbm(q * vec3(2.0, 8.0, 2.0));\n"                                         \
    "    float amp = u_kind == 3 ? 0.25 : 1.0;\n"                                              \
    "    float band = 0.5 + 0.5 * sin(p.y * 18.0 + turb * 3.0);\n"                             \
    "    vec3 banded = mix(u_c0.rgb, palette(band), amp);\n"                                   \
    /* A fourth colour is a great storm: an oval in the southern tropics, edged by the     */ \
    /* bands' turbulence (Jupiter's red spot).                                              */ \
    "    if (u_c3.a > 0.5) {\n"                                                                \
    "      float lat = asin(clamp(p.y, -1.0, 1.0));\n"                                         \
    "      float lon = atan(p.z, p.x) - fract(u_seed * 0.013) * 6.2831853;\n"                  \
    "      lon = mod(lon + 3.1415927, 6.2831853) - 3.1415927;\n"                                \
    "      vec2 d = vec2(lon / 0.2, (lat + 0.39) / 0.09);\n"                                 \
    "      float oval = 1.0 - smoothstep(0.55, 1.0, dot(d, d) + 0.25 * turb);\n"               \
    "      banded = mix(banded, u_c3.rgb, oval * 0.9);\n"                                     \
    "    }\n"                                                                                  \
    "    return banded;\n"                                                                     \
    "  }\n"                                                                                    \
    "  if (u_kind == 6) {\n"                                                                   \
    "    float g = fbm(q * 24.0);\n"                                                           \
    "    return mix(u_c0.rgb, u_c1.rgb, g * 0.5);\n"                                           \
    "  }\n"                                                                                    \
    /* The sky from inside the galaxy: a dark sky with the band of the disc along the      */ \
    /* sphere's equator, mottled and cut by dust lanes, brightest towards the centre (+x). */ \
    "  if (u_kind == 8) {\n"                                                                   \
    "    float lat = p.y;\n"                                                                   \
    "    float band = exp(-lat * lat / 0.010);\n"                                              \
    "    float core = 0.35 + 0.65 * pow(0.5 + 0.5 * p.x, 3.0);\n"                              \
    "    float mottle = fbm(q * 7.0);\n"                                                       \
    "    float dust = smoothstep(0.5, 0.72, fbm(q * 16.0 + 3.0)) * exp(-lat * lat / 0.002);\n" \
    "    float glow = band * core * (0.45 + 0.55 * mottle) * (1.0 - 0.75 * dust);\n"           \
    "    return mix(u_c1.rgb, u_c0.rgb, mottle) * glow * 0.32;\n"                              \
    "  }\n"                                                                                    \
    /* A spiral disc seen from outside; p is the disc's own point (radius 1 at the rim). */    \
    "  if (u_kind == 9) {\n"                                                                   \
    "    float r = length(p.xz);\n"                                                            \
    "    float a = atan(p.z, p.x);\n"                                                          \
    "    float arms = pow(0.5 + 0.5 * cos(2.0 * a - 9.0 * log(max(r, 1e-3))), 3.0);\n"         \
    "    float bulge = exp(-r * r / 0.012);\n"                                                 \
    "    float disc = exp(-r * 2.6) * (0.2 + 0.8 * arms) * (0.6 + 0.4 * fbm(q * 9.0));\n"      \
    "    float rim = 1.0 - smoothstep(0.85, 1.0, r);\n"                                        \
    "    return (u_c0.rgb * bulge * 0.8 + mix(u_c0.rgb, u_c1.rgb, r) * disc * 1.3) * rim;\n"   \
    "  }\n"                                                                                    \
    "  float n = fbm(q * 3.0);\n"                                                              \
    "  float plains = smoothstep(0.48, 0.62, fbm(q * 1.3 + 5.0));\n"                           \
    "  vec3 c = mix(u_c0.rgb, u_c1.rgb, n);\n"                                                 \
    "  return mix(c, u_c2.rgb, plains * (u_kind == 4 ? 0.3 : 0.8));\n"                         \
    "}\n"

// The cloud cover (0..1) at a point of the unit sphere and the ring's brightness across its
// width (v_r 0 inner, 1 outer): shared with the baking pass for the same reason.
#define CLOUD_COVER                                             \
    "float cloudCover(vec3 s) {\n"                              \
    "  vec3 p = s * vec3(3.0, 6.0, 3.0) + u_seed;\n"            \
    "  return smoothstep(0.45, 0.75, fbm(p + fbm(p * 2.0)));\n" \
    "}\n"
#define RING_BANDS                                               \
    "float ringBands(float r) {\n"                               \
    "  return 0.35 + 0.65 * fbm(vec3(r * 40.0, u_seed, 0.0));\n" \
    "}\n"

// The atmosphere's glow along a line of sight through its shell, worked out in the surface's
// own units (the body's radius is 1, the shell's `inflate`): p is where the ray enters the
// shell, d its direction, L the direction to the light in the scene. shellEntry finds p for
// the ray from the eye e through any point q on it; the surface and the shell's far side use
// it, so a pixel gets the same glow whichever of them draws it.
#define HAZE                                                                                  \
    "float haze(vec3 p, vec3 d, float inflate, mat3 normalMatrix, vec3 L) {\n"                \
    "  float s = max(-dot(p, d), 0.0);\n"                                                     \
    "  float b2 = max(dot(p, p) - s * s, 0.0);\n"                                             \
    "  bool overBody = b2 < 1.0;\n"                                                           \
    "  float path = overBody ? max(s - sqrt(1.0 - b2), 0.0) : 2.0 * s;\n"                    \
    "  float longest = 2.0 * sqrt(max(inflate * inflate - 1.0, 1e-6));\n"                     \
    "  float g = clamp(path / longest, 0.0, 1.0);\n"                                          \
    "  vec3 mid = normalize(normalMatrix * (p + d * (path * 0.5)));\n"                         \
    "  float day = smoothstep(-0.35, 0.35, dot(mid, L));\n"                                   \
    "  return (1.2 * g * g + (overBody ? 0.08 : 0.0)) * day;\n"                               \
    "}\n"                                                                                      \
    "vec3 shellEntry(vec3 e, vec3 q, float inflate, out vec3 d) {\n"                         \
    "  d = normalize(q - e);\n"                                                                \
    "  float b = dot(e, d);\n"                                                                 \
    "  float c = dot(e, e) - inflate * inflate;\n"                                             \
    "  return e + d * (-b - sqrt(max(b * b - c, 0.0)));\n"                                     \
    "}\n"

namespace ShaderSources {

const ShaderSource Surface{
    "surface", MESH_VS,
    LOG_DEPTH_FS NOISE
    "in vec3 v_world;\n"
    "in vec3 v_normal;\n"
    "in vec3 v_local;\n"
    "in vec2 v_uv;\n" PROCEDURAL_UNIFORMS
    "uniform vec4 u_tint;\n"
    "uniform int u_lighting;\n"
    "uniform float u_brightness;\n"
    "uniform int u_hasLight;\n"
    "uniform vec3 u_lightPos; uniform vec3 u_lightColor;\n"
    "uniform sampler2D u_day; uniform int u_hasDay;\n"
    "uniform sampler2D u_night; uniform int u_hasNight;\n"
    "uniform int u_hasRing; uniform vec3 u_center; uniform vec3 u_ringNormal;\n"
    "uniform vec2 u_ringRadii; uniform float u_ringShadow;\n"
    "#ifdef CLOUD_LAYER\n"
    "uniform sampler2D u_cover; uniform vec4 u_cloudColor; uniform float u_cloudTurn;\n"
    "#endif\n"
    "#ifdef TRUE_SPHERE\n"
    "uniform vec3 u_eyeLocal; uniform float u_meshScale; uniform mat3 u_normalMatrix;\n"
    "uniform mat4 u_viewProj; uniform float u_depthNear;\n"
    "#endif\n"
    "#ifdef HAZE_LAYER\n"
    "uniform vec4 u_hazeColor; uniform float u_hazeInflate;\n" HAZE
    "#endif\n"
    "out vec4 o_color;\n" PROCEDURAL
    // A true sphere's texture coordinates jump by one where longitude wraps; their steps to
    // the next pixel are taken the short way round, so the filtering sees no jump.
    "#ifdef TRUE_SPHERE\n"
    "vec2 g_dx; vec2 g_dy;\n"
    "vec4 sampleMap(sampler2D map, vec2 uv) { return textureGrad(map, uv, g_dx, g_dy); }\n"
    "#else\n"
    "vec4 sampleMap(sampler2D map, vec2 uv) { return texture(map, uv); }\n"
    "#endif\n"
    "void main() {\n"
    // The point of the true unit sphere along the ray through this pixel of a coarse mesh
    // grown to cover it (TRUE_SPHERE): its normal, its map coordinates and its depth are the
    // sphere's own, so a few hundred triangles draw it as smoothly as twenty thousand.
    "#ifdef TRUE_SPHERE\n"
    "  vec3 q = v_local * u_meshScale - u_eyeLocal;\n"
    "  float along = length(q);\n"
    "  vec3 d = q / along;\n"
    "  float b = dot(u_eyeLocal, d);\n"
    "  float h = b * b - dot(u_eyeLocal, u_eyeLocal) + 1.0;\n"
    "  float t = -b - sqrt(max(h, 0.0));\n"
    "  vec3 p = u_eyeLocal + d * t;\n"
    "  vec3 world = v_world * (t / along);\n"
    "  vec3 n = normalize(u_normalMatrix * p);\n"
    "  vec2 uv = vec2(atan(p.z, p.x) * 0.15915494, asin(clamp(p.y, -1.0, 1.0)) * 0.31830989 + 0.5);\n"
    "  g_dx = dFdx(uv); g_dy = dFdy(uv);\n"
    "  g_dx.x -= floor(g_dx.x + 0.5); g_dy.x -= floor(g_dy.x + 0.5);\n"
    "#else\n"
    "  vec3 n = normalize(v_normal);\n"
    "  vec3 world = v_world;\n"
    "  vec2 uv = v_uv;\n"
    "#endif\n"
    "  vec3 V = normalize(-world);\n"
    "#ifdef TRUE_SPHERE\n"
    "  if (h < 0.0) discard;\n"
    "#endif\n"
    // The shader compiler evaluates both sides of a ?: (or an if on a uniform) under
    // llvmpipe, so the noise would run even under an image: a separate build has it.
    "#ifdef PROCEDURAL_LOOK\n"
    "  vec3 base = procedural(u_kind == 9 ? v_local : normalize(v_local));\n"
    "#else\n"
    "  vec3 base = u_hasDay == 1 ? sampleMap(u_day, uv).rgb : u_c0.rgb;\n"
    "#endif\n"
    "  vec3 color;\n"
    // The sky and other self-lit pictures take their texture as it is: a build of their own
    // keeps the lighting's work (night lights, ring shadow) out of a full-screen pass.
    "#ifdef UNLIT_LOOK\n"
    "  color = base;\n"
    "#else\n"
    // A lit body's build (LIT_ONLY) leaves out the other lightings, and the rings' shadow and
    // the night lights unless it asks for them (RING_SHADOW, NIGHT_LIGHTS): every one of those
    // branches runs in every pixel whatever the uniforms say.
    "#ifndef LIT_ONLY\n"
    "  if (u_lighting == 1) {\n"
    "    color = base;\n"
    "  } else if (u_lighting == 2) {\n"
    // The Sun's limb darkening, stronger in blue than in red, so the edge of the disc turns
    // deep orange and a fifth to two fifths as bright as its centre, as in a photograph.
    "    float x = 1.0 - clamp(dot(n, V), 0.0, 1.0);\n"
    "    vec3 limb = 1.0 - vec3(0.50, 0.60, 0.72) * x - vec3(0.10, 0.10, 0.08) * x * x;\n"
    "    color = base * limb;\n"
    "  } else\n"
    "#endif\n"
    "  {\n"
    "    vec3 L = u_hasLight == 1 ? normalize(u_lightPos - world) : V;\n"
    "    float ndl = dot(n, L);\n"
    "    float lit = max(ndl, 0.0);\n"
    "#if !defined(LIT_ONLY) || defined(RING_SHADOW)\n"
    "    if (u_hasRing == 1) {\n"
    "      float denom = dot(L, u_ringNormal);\n"
    "      if (abs(denom) > 1e-5) {\n"
    "        float t = dot(u_center - world, u_ringNormal) / denom;\n"
    "        float r = length(world + t * L - u_center);\n"
    "        if (t > 0.0 && r > u_ringRadii.x && r < u_ringRadii.y) lit *= 1.0 - u_ringShadow;\n"
    "      }\n"
    "    }\n"
    "#endif\n"
    "    color = base * (lit * u_lightColor + vec3(0.012));\n"
    "#if !defined(LIT_ONLY) || defined(NIGHT_LIGHTS)\n"
    "    if (u_hasNight == 1) color += sampleMap(u_night, uv).rgb * smoothstep(0.05, -0.25, ndl);\n"
    "#endif\n"
    "  }\n"
    "#endif\n"
    "  o_color = vec4(color * u_tint.rgb * u_brightness, u_tint.a);\n"
    // A cloud layer a fraction of a pixel above the surface, laid over it here as its own
    // shell would be blended over it, without a second pass over the body; the layer turns
    // about the body's axis, which shifts its longitudes.
    "#ifdef CLOUD_LAYER\n"
    "  vec3 Lc = u_hasLight == 1 ? normalize(u_lightPos - world) : V;\n"
    "  float cover = sampleMap(u_cover, vec2(uv.x + u_cloudTurn, uv.y)).r;\n"
    "  vec3 cloud = u_cloudColor.rgb * (max(dot(n, Lc), 0.0) + 0.01);\n"
    "  o_color.rgb = mix(o_color.rgb, cloud, cover * u_cloudColor.a);\n"
    "#endif\n"
    // The atmosphere's glow over the disc of a true sphere, as its shell would add it over
    // this pixel; the shell itself is then drawn by its far side alone, which the ground hides
    // but round the limb, so the disc is rasterized and blended once instead of twice.
    "#ifdef HAZE_LAYER\n"
    "  vec3 hd;\n"
    "  vec3 hp = shellEntry(u_eyeLocal, p, u_hazeInflate, hd);\n"
    "  vec3 Lh = u_hasLight == 1 ? normalize(u_lightPos - world) : V;\n"
    "  o_color.rgb += u_hazeColor.rgb * (haze(hp, hd, u_hazeInflate, u_normalMatrix, Lh) * u_hazeColor.a);\n"
    "#endif\n"
    "#ifdef TRUE_SPHERE\n"
    "  float w = (u_viewProj * vec4(world, 1.0)).w;\n"
    "#ifdef REVERSED_Z\n"
    "  gl_FragDepth = u_depthNear / w;\n"
    "#else\n"
    "  gl_FragDepth = log2(1.0 + w) * u_logFc * 0.5;\n"
    "#endif\n"
    "#else\n"
    "  logDepth();\n"
    "#endif\n"
    "}\n"};

// The glow follows the length of the line of sight through the shell, worked out in the
// surface's own units (the body's radius is 1, the shell's u_inflate): longest just outside
// the body's limb and nothing at the shell's outer edge, so the haze reads as one soft limb
// hugging the body. A glow that grew towards the shell's own silhouette drew a second, hard
// limb a shell's height outside the body's.
const ShaderSource Atmosphere{
    "atmosphere", MESH_VS,
    LOG_DEPTH_FS
    "in vec3 v_world;\n"
    "in vec3 v_normal;\n"
    "in vec3 v_local;\n"
    "in vec2 v_uv;\n"
    "uniform vec4 u_color;\n"
    "uniform vec3 u_lightPos;\n"
    "uniform int u_hasLight;\n"
    "uniform float u_inflate;\n"
    "uniform vec3 u_eyeLocal;\n"
    "uniform mat3 u_normalMatrix;\n"
    "uniform float u_meshScale;\n"
    "out vec4 o_color;\n" HAZE
    "void main() {\n"
    // Where the ray enters the true sphere of the shell, not its mesh: the glow is nothing at
    // the shell's outline, so a coarse mesh draws it as smoothly as a fine one.
    "  vec3 d;\n"
    "  vec3 p = shellEntry(u_eyeLocal, v_local * (u_inflate * u_meshScale), u_inflate, d);\n"
    "  vec3 L = u_hasLight == 1 ? normalize(u_lightPos - v_world) : normalize(-v_world);\n"
    "  float glow = haze(p, d, u_inflate, u_normalMatrix, L);\n"
    "  o_color = vec4(u_color.rgb * glow * u_color.a, 0.0);\n"
    "  logDepth();\n"
    "}\n"};

const ShaderSource Clouds{
    "clouds", MESH_VS,
    LOG_DEPTH_FS NOISE
    "in vec3 v_world;\n"
    "in vec3 v_normal;\n"
    "in vec3 v_local;\n"
    "in vec2 v_uv;\n"
    "uniform vec4 u_color;\n"
    "uniform float u_seed;\n"
    "uniform vec3 u_lightPos;\n"
    "uniform int u_hasLight;\n"
    "uniform sampler2D u_cover;\n"
    "out vec4 o_color;\n" CLOUD_COVER
    "void main() {\n"
    "  vec3 n = normalize(v_normal);\n"
    "  vec3 L = u_hasLight == 1 ? normalize(u_lightPos - v_world) : normalize(-v_world);\n"
    "#ifdef PROCEDURAL_LOOK\n"
    "  float cover = cloudCover(normalize(v_local));\n"
    "#else\n"
    "  float cover = texture(u_cover, v_uv).r;\n"
    "#endif\n"
    "  float lit = max(dot(n, L), 0.0) + 0.01;\n"
    "  o_color = vec4(u_color.rgb * lit, cover * u_color.a);\n"
    "  logDepth();\n"
    "}\n"};

const ShaderSource Ring{
    "ring",
    "layout(location = 0) in vec3 a_position;\n"
    "layout(location = 3) in vec2 a_uv;\n"
    "uniform mat4 u_model;\n"
    "uniform mat4 u_viewProj;\n"
    "uniform vec2 u_radii;\n"
    "uniform float u_cover;\n"
    "uniform vec3 u_lightPos; uniform int u_hasLight;\n" LOG_DEPTH_VS
    "out vec3 v_world;\n"
    "out vec2 v_plane;\n"
    "out vec3 v_light;\n"
    "void main() {\n"
    "  vec2 dir = normalize(a_position.xz);\n"
    // The outer rim's corners stand far enough out that the polygon's edges cover the circle.
    "  float r = mix(u_radii.x, u_radii.y * u_cover, a_uv.x);\n"
    "  vec4 w = u_model * vec4(dir.x * r, 0.0, dir.y * r, 1.0);\n"
    "  v_world = w.xyz;\n"
    "  v_plane = dir * r;\n"
    // The direction to the light, per corner: across a ring a light at the distance of its
    // star turns by a ten-thousandth of a radian, which the interpolation follows closely.
    "  v_light = u_hasLight == 1 ? normalize(u_lightPos - w.xyz) : vec3(0.0);\n"
    "  gl_Position = u_viewProj * w;\n"
    "  logDepth();\n"
    "}\n",
    LOG_DEPTH_FS NOISE
    "in vec3 v_world;\n"
    "in vec2 v_plane;\n"
    "in vec3 v_light;\n"
    "uniform vec2 u_radii;\n"
    "uniform vec4 u_color;\n"
    "uniform float u_seed;\n"
    "uniform vec3 u_center; uniform float u_planetRadius;\n"
    "uniform int u_hasLight; uniform vec3 u_normal;\n"
    "uniform float u_eyeHeight;\n"
    "uniform float u_shadow;\n"
    "uniform sampler2D u_bands;\n"
    "out vec4 o_color;\n" RING_BANDS
    "void main() {\n"
    // The distance across the ring from the point in its own plane, which the interpolation
    // gives exactly over a coarse polygon; outside the annulus the edge's fade leaves nothing.
    "  float v_r = (length(v_plane) - u_radii.x) / (u_radii.y - u_radii.x);\n"
    "#ifdef PROCEDURAL_LOOK\n"
    "  float bands = ringBands(v_r);\n"
    "#else\n"
    "  float bands = texture(u_bands, vec2(v_r, 0.5)).r;\n"
    "#endif\n"
    "  float gap = smoothstep(0.0, 0.02, abs(v_r - 0.62));\n"
    "  float edge = smoothstep(0.0, 0.04, v_r) * smoothstep(1.0, 0.96, v_r);\n"
    // The opacity is the layer's seen face-on; a slanting line of sight crosses more of it
    // (optical depth over the cosine), so seen from low over the plane the near side of the
    // rings hides the planet behind it. The ring is one sheet drawn once with the opacity of
    // two such layers, one over the other (the exponent's 2), as it looked when both faces of
    // its mesh were blended in turn at twice the cost.
    "  float faceOn = min(u_color.a * bands * gap * edge, 0.99);\n"
    // The eye's height over the ring's plane is the same for all its points, so the slant's
    // cosine is that height over the distance.
    "  float mu = max(abs(u_eyeHeight) / length(v_world), 0.02);\n"
    "  float alpha = 1.0 - pow(1.0 - faceOn, 2.0 / mu);\n"
    "  vec3 L = u_hasLight == 1 ? v_light : normalize(-v_world);\n"
    // The lit face scatters the light back (brighter when the light is high over the plane
    // compared with the view); from the other face only what filters through shows.
    "  float mu0 = abs(dot(L, u_normal));\n"
    "  float scatter = min(2.0 * mu0 / (mu0 + mu), 1.0);\n"
    "  bool litFace = dot(L, u_normal) * u_eyeHeight >= 0.0;\n"
    "  float light = litFace ? 0.35 + 0.65 * scatter : 0.15 + 0.25 * scatter;\n"
    "  vec3 d = u_center - v_world;\n"
    "  float t = dot(d, L);\n"
    "  if (u_hasLight == 1 && t > 0.0 && length(d - t * L) < u_planetRadius) light *= 1.0 - "
    "u_shadow;\n"
    "  o_color = vec4(u_color.rgb * light, alpha);\n"
    "  logDepth();\n"
    "}\n"};

const ShaderSource Billboard{
    "billboard",
    "layout(location = 0) in vec3 a_position;\n"
    "uniform mat4 u_viewProj;\n"
    "uniform vec3 u_center;\n"
    "uniform vec3 u_right; uniform vec3 u_up;\n"
    "uniform float u_worldHalf;\n"
    "uniform float u_pixelHalf;\n"
    "uniform vec2 u_viewport;\n" LOG_DEPTH_VS
    "out vec2 v_corner;\n"
    "void main() {\n"
    "  v_corner = a_position.xy;\n"
    "  vec3 p = u_center + (a_position.x * u_right + a_position.y * u_up) * u_worldHalf;\n"
    "  gl_Position = u_viewProj * vec4(p, 1.0);\n"
    "  gl_Position.xy += a_position.xy * u_pixelHalf * 2.0 / u_viewport * gl_Position.w;\n"
    "  logDepth();\n"
    "}\n",
    LOG_DEPTH_FS
    "in vec2 v_corner;\n"
    "uniform int u_shape;\n"
    "uniform vec4 u_color;\n"
    "uniform vec4 u_outer;\n"
    "uniform float u_innerFraction;\n"
    "out vec4 o_color;\n"
    "void main() {\n"
    "  float r = length(v_corner);\n"
    "  if (r > 1.0) discard;\n"
    "  float a;\n"
    "  vec3 c = u_color.rgb;\n"
    "  if (u_shape == 0) {\n"
    "    float spikes = max(0.0, 1.0 - abs(v_corner.x) * 30.0) + max(0.0, 1.0 - abs(v_corner.y) * "
    "30.0);\n"
    "    a = exp(-r * r * 40.0) + 0.35 * exp(-r * 6.0) + 0.25 * spikes * (1.0 - r);\n"
    "  } else if (u_shape == 1) {\n"
    "    a = pow(1.0 - r, 2.2);\n"
    "  } else if (u_shape == 2) {\n"
    "    a = smoothstep(1.0, 0.92, r);\n"
    "  } else {\n"
    // A star's corona as the photographs of a total eclipse show it: the light falls off
    // steeply with the distance rho from the centre (star radii; about rho^-3 near the
    // limb), slower along a few broad streamers that reach out several radii, strongest
    // towards the star's equator and crossed by fine rays.
    "    float t = clamp((r - u_innerFraction) / max(1e-3, 1.0 - u_innerFraction), 0.0, 1.0);\n"
    "    float rho = max(r / max(u_innerFraction, 1e-3), 1.0);\n"
    "    float th = atan(v_corner.y, v_corner.x);\n"
    "    float lobes = pow(0.5 + 0.5 * sin(3.0 * th + 0.7) * sin(2.0 * th + 2.1), 1.5);\n"
    "    float equator = 0.35 + 0.65 * pow(abs(cos(th)), 1.5);\n"
    "    float streamer = clamp(lobes * equator * 1.6, 0.0, 1.0);\n"
    "    float rays = 0.88 + 0.12 * sin(37.0 * th + 3.0 * sin(11.0 * th)) * sin(23.0 * th + 1.3);\n"
    "    float fall = pow(rho, -(3.2 - 1.4 * streamer));\n"
    "    c = mix(u_color.rgb, u_outer.rgb, t);\n"
    "    a = fall * mix(0.3, 1.0, streamer) * rays * (1.0 - smoothstep(0.75, 1.0, r));\n"
    "  }\n"
    "  o_color = vec4(c * a * u_color.a, a * u_color.a);\n"
    "  logDepth();\n"
    "}\n"};

const ShaderSource Line{
    "line",
    "layout(location = 0) in vec3 a_a;\n"
    "layout(location = 1) in vec3 a_b;\n"
    "layout(location = 2) in vec2 a_sideEnd;\n"
    "layout(location = 3) in vec4 a_color;\n"
    "uniform mat4 u_model;\n"
    "uniform mat4 u_viewProj;\n"
    "uniform vec2 u_viewport;\n"
    "uniform float u_width;\n" LOG_DEPTH_VS
    "out vec4 v_color;\n"
    "void main() {\n"
    "  vec4 ca = u_viewProj * (u_model * vec4(a_a, 1.0));\n"
    "  vec4 cb = u_viewProj * (u_model * vec4(a_b, 1.0));\n"
    "  const float nearW = 1e-6;\n"
    // A segment crossing the camera plane is cut there: its far side is behind the viewer.
    "  if (ca.w < nearW && cb.w < nearW) { gl_Position = vec4(2.0, 2.0, 2.0, 1.0); v_flogz = 1.0; "
    "v_color = vec4(0.0); return; }\n"
    "  if (ca.w < nearW) ca = mix(ca, cb, (nearW - ca.w) / (cb.w - ca.w));\n"
    "  if (cb.w < nearW) cb = mix(cb, ca, (nearW - cb.w) / (ca.w - cb.w));\n"
    "  vec2 sa = ca.xy / ca.w * u_viewport;\n"
    "  vec2 sb = cb.xy / cb.w * u_viewport;\n"
    "  vec2 d = sb - sa;\n"
    "  d = length(d) > 1e-6 ? normalize(d) : vec2(1.0, 0.0);\n"
    "  vec2 normal = vec2(-d.y, d.x);\n"
    "  vec4 c = a_sideEnd.y < 0.5 ? ca : cb;\n"
    "  c.xy += normal * a_sideEnd.x * u_width / u_viewport * c.w;\n"
    "  gl_Position = c;\n"
    "  v_color = a_color;\n"
    "  logDepth();\n"
    "}\n",
    LOG_DEPTH_FS
    "in vec4 v_color;\n"
    "out vec4 o_color;\n"
    "void main() { o_color = v_color; logDepth(); }\n"};

const ShaderSource Points{
    "points",
    "layout(location = 0) in vec3 a_position;\n"
    "layout(location = 1) in vec4 a_color;\n"
    "layout(location = 2) in float a_radius;\n"
    "uniform mat4 u_model;\n"
    "uniform mat4 u_viewProj;\n"
    "uniform float u_radiusScale;\n"
    "uniform float u_focal;\n"
    // A star's centre (camera-relative) and radius for the gas around it; radius 0: none.
    "uniform vec4 u_limb;\n"
    "uniform float u_reach;\n"
    "uniform vec4 u_tint;\n"
    // An opaque disc between the camera and the points (camera-relative centre, the radius its
    // polygon covers, the plane's normal); radius 0: none.
    "uniform vec4 u_disc;\n"
    "uniform vec3 u_discNormal;\n" LOG_DEPTH_VS
    "out vec4 v_color;\n"
    "void main() {\n"
    "  vec4 world = u_model * vec4(a_position, 1.0);\n"
    "  gl_Position = u_viewProj * world;\n"
    "  float pixels = 2.0 * a_radius * u_radiusScale / max(gl_Position.w, 1e-9) * u_focal;\n"
    "  float size = clamp(pixels, 1.5, 48.0);\n"
    // A point the disc covers whole draws nothing: it is moved outside the view, so it is
    // clipped before its setup. Its sprite is a square facing the camera at the point's own
    // depth, a pixel wider each way than drawn, `spread` across in the scene at that depth:
    // every corner of it must lie beyond the disc's plane, or the depth test would let
    // the corner in front of a slanting disc show. The line of sight crosses the plane at X, a
    // distance `gap` inside its edge; seen from height h, that gap spans at least
    // f h gap / (d (d + gap)) pixels on the screen (d = |X|), which must exceed the point's
    // radius and a pixel more.
    "  float h = dot(u_discNormal, u_disc.xyz);\n"
    "  float across = dot(u_discNormal, world.xyz);\n"
    "  float spread = (0.5 * size + 1.0) * gl_Position.w / u_focal;\n"
    "  bool beyond = h * across > 0.0 && abs(across) - 1.4143 * spread > abs(h);\n"
    "  vec3 X = world.xyz * (beyond ? h / across : 0.0);\n"
    "  float gap = u_disc.w - length(X - u_disc.xyz);\n"
    "  float d = length(X);\n"
    "  if (u_disc.w > 0.0 && beyond && gap > 0.0 &&\n"
    "      u_focal * abs(h) * gap > (0.5 * size + 2.0) * d * (d + gap))\n"
    "    gl_Position = vec4(2.0, 2.0, 2.0, 1.0);\n"
    // Glowing gas is seen against the dark sky beyond the limb; over the disc, thousands of
    // times fainter than the photosphere, it is lost, as in any photograph of the Sun.
    "  float limb = 1.0;\n"
    "  if (u_limb.w > 0.0) {\n"
    "    vec3 ray = normalize(world.xyz);\n"
    "    float along = dot(u_limb.xyz, ray);\n"
    "    float miss = length(u_limb.xyz - ray * along);\n"
    "    if (along > 0.0) limb = smoothstep(u_limb.w, u_limb.w * 1.02, miss);\n"
    // Gas given a reach fades out by that height above the surface (in radii).
    "    float height = length(world.xyz - u_limb.xyz) / u_limb.w - 1.0;\n"
    "    if (u_reach > 0.0) limb *= 1.0 - smoothstep(0.3 * u_reach, u_reach, height);\n"
    "  }\n"
    // Stars smaller than a pixel keep one pixel and lose brightness instead of flickering.
    "  v_color = vec4(a_color.rgb * u_tint.rgb,\n"
    "                 a_color.a * u_tint.a * limb * clamp(pixels, 0.05, 1.0));\n"
    "  gl_PointSize = size;\n"

    "  logDepth();\n"
    "}\n",
    LOG_DEPTH_FS
    "in vec4 v_color;\n"
    "out vec4 o_color;\n"
    "void main() {\n"
    // (1 - r)^1.5 as f sqrt(f): the rasterizer's pow is an exp2 of a log2; the corners past
    // r = 1 add nothing to the additive blend, which a discard would not make cheaper.
    "  float f = max(1.0 - length(gl_PointCoord * 2.0 - 1.0), 0.0);\n"
    "  float a = v_color.a * f * sqrt(f);\n"
    "  o_color = vec4(v_color.rgb * a, a);\n"
    "  logDepth();\n"
    "}\n"};

const ShaderSource Bake{"bake",
                        // One triangle over the whole target, from the vertex index alone.
                        "void main() {\n"
                        "  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));\n"
                        "  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);\n"
                        "}\n",
                        NOISE PROCEDURAL_UNIFORMS
                        "uniform vec2 u_size;\n"
                        "uniform int u_mode;\n"
                        "out vec4 o_color;\n" PROCEDURAL CLOUD_COVER RING_BANDS
                        "void main() {\n"
                        // Texel centres carry the sphere mesh's own uv: u is longitude from +x
                        // towards +z, v latitude from the south pole.
                        "  vec2 uv = gl_FragCoord.xy / u_size;\n"
                        "  float lon = uv.x * 6.28318531;\n"
                        "  float lat = (uv.y - 0.5) * 3.14159265;\n"
                        "  vec3 s = vec3(cos(lat) * cos(lon), sin(lat), cos(lat) * sin(lon));\n"
                        "  if (u_mode == 0) o_color = vec4(procedural(s), 1.0);\n"
                        "  else if (u_mode == 1) o_color = vec4(cloudCover(s), 0.0, 0.0, 1.0);\n"
                        "  else if (u_mode == 2) o_color = vec4(ringBands(uv.x), 0.0, 0.0, 1.0);\n"
                        // A disc's texels lie over its own plane, as its mesh's uv do.
                        "  else o_color = vec4(procedural(vec3(uv.x * 2.0 - 1.0, 0.0, uv.y * 2.0 - 1.0)), 1.0);\n"
                        "}\n"};

const ShaderSource Overlay{"overlay",
                           "layout(location = 0) in vec2 a_pixel;\n"
                           "layout(location = 1) in vec2 a_uv;\n"
                           "layout(location = 2) in vec4 a_color;\n"
                           "uniform vec2 u_viewport;\n"
                           "out vec2 v_uv;\n"
                           "out vec4 v_color;\n"
                           "void main() {\n"
                           "  v_uv = a_uv;\n"
                           "  v_color = a_color;\n"
                           "  gl_Position = vec4(a_pixel / u_viewport * 2.0 - 1.0, 0.0, 1.0);\n"
                           "}\n",
                           "in vec2 v_uv;\n"
                           "in vec4 v_color;\n"
                           "uniform sampler2D u_atlas;\n"
                           "uniform int u_textured;\n"
                           "out vec4 o_color;\n"
                           "void main() {\n"
                           "  float a = u_textured == 1 ? texture(u_atlas, v_uv).r : 1.0;\n"
                           "  o_color = vec4(v_color.rgb, v_color.a * a);\n"
                           "}\n"};

// Spacecraft models: vertex colours (alpha: shine) lit by the nearest star, with a little
// fill so the night side keeps its shape, and a self-lit share for windows and glowing parts.
const ShaderSource Model{"model",
                         "layout(location = 0) in vec3 a_position;\n"
                         "layout(location = 1) in vec3 a_normal;\n"
                         "layout(location = 2) in vec4 a_color;\n"
                         "layout(location = 3) in vec2 a_glow;\n"
                         "uniform mat4 u_model;\n"
                         "uniform mat4 u_viewProj;\n"
                         "uniform mat3 u_normalMatrix;\n" LOG_DEPTH_VS
                         "out vec3 v_world;\n"
                         "out vec3 v_normal;\n"
                         "out vec4 v_color;\n"
                         "out float v_glow;\n"
                         "void main() {\n"
                         "  vec4 w = u_model * vec4(a_position, 1.0);\n"
                         "  v_world = w.xyz;\n"
                         "  v_normal = normalize(u_normalMatrix * a_normal);\n"
                         "  v_color = a_color;\n"
                         "  v_glow = a_glow.x;\n"
                         "  gl_Position = u_viewProj * w;\n"
                         "  logDepth();\n"
                         "}\n",
                         LOG_DEPTH_FS
                         "in vec3 v_world;\n"
                         "in vec3 v_normal;\n"
                         "in vec4 v_color;\n"
                         "in float v_glow;\n"
                         "uniform int u_hasLight;\n"
                         "uniform vec3 u_lightPos;\n"
                         "uniform vec3 u_lightColor;\n"
                         "uniform vec4 u_tint;\n"
                         "out vec4 o_color;\n"
                         "void main() {\n"
                         "  vec3 n = normalize(v_normal);\n"
                         "  vec3 v = normalize(-v_world);\n"
                         "  vec3 l = u_hasLight == 1 ? normalize(u_lightPos - v_world) : normalize(vec3(0.3, 0.8, -0.5));\n"
                         "  vec3 light = u_hasLight == 1 ? min(u_lightColor, vec3(1.6)) : vec3(1.0);\n"
                         "  float diffuse = max(dot(n, l), 0.0);\n"
                         "  float shine = v_color.a;\n"
                         "  vec3 h = normalize(l + v);\n"
                         "  float spec = diffuse > 0.0 ? shine * pow(max(dot(n, h), 0.0), 8.0 + 56.0 * shine) : 0.0;\n"
                         "  float fill = 0.1 + 0.06 * max(dot(n, v), 0.0);\n"
                         "  vec3 lit = v_color.rgb * (fill + diffuse * light * 0.95) + spec * light * 0.6;\n"
                         "  vec3 c = mix(lit, v_color.rgb * 1.2, v_glow);\n"
                         "  o_color = vec4(c * u_tint.rgb, u_tint.a);\n"
                         "  logDepth();\n"
                         "}\n"};

// An engine's flame: a cone from the nozzle (z = 0, radius 1) to its tip (z = -1), additive,
// white-hot at the throat and fading along its length and towards its edge.
const ShaderSource Flame{"flame",
                         "layout(location = 0) in vec3 a_position;\n"
                         "layout(location = 1) in vec3 a_normal;\n"
                         "uniform mat4 u_model;\n"
                         "uniform mat4 u_viewProj;\n"
                         "uniform mat3 u_normalMatrix;\n" LOG_DEPTH_VS
                         "out vec3 v_local;\n"
                         "out vec3 v_world;\n"
                         "out vec3 v_normal;\n"
                         "void main() {\n"
                         "  vec4 w = u_model * vec4(a_position, 1.0);\n"
                         "  v_local = a_position;\n"
                         "  v_world = w.xyz;\n"
                         "  v_normal = normalize(u_normalMatrix * a_normal);\n"
                         "  gl_Position = u_viewProj * w;\n"
                         "  logDepth();\n"
                         "}\n",
                         LOG_DEPTH_FS
                         "in vec3 v_local;\n"
                         "in vec3 v_world;\n"
                         "in vec3 v_normal;\n"
                         "uniform vec4 u_color;\n"
                         "uniform float u_strength;\n"
                         "uniform float u_cut;\n"
                         "out vec4 o_color;\n"
                         "void main() {\n"
                         "  float along = clamp(-v_local.z, 0.0, 1.0);\n"
                         "  if (along > u_cut) discard;\n"
                         "  float facing = abs(dot(normalize(v_normal), normalize(-v_world)));\n"
                         "  float body = pow(1.0 - along, 1.6) * (0.25 + 0.75 * facing);\n"
                         "  vec3 hot = mix(u_color.rgb, vec3(1.0), pow(1.0 - along, 6.0) * 0.8);\n"
                         "  o_color = vec4(hot * body * u_strength, 1.0);\n"
                         "  logDepth();\n"
                         "}\n"};

// The warp bubble: a lens of bent space, not a glowing shell. Almost clear where it is seen
// face on; towards its edge a dark band where the light from behind is bent away, then one
// thin bright ring at the very edge where it is bent towards the viewer. The pinch (2 at the
// speed of light … 20 at walking pace) narrows both; drawn with alpha blending.
const ShaderSource Bubble{"bubble",
                          "layout(location = 0) in vec3 a_position;\n"
                          "layout(location = 1) in vec3 a_normal;\n"
                          "uniform mat4 u_model;\n"
                          "uniform mat4 u_viewProj;\n"
                          "uniform mat3 u_normalMatrix;\n" LOG_DEPTH_VS
                          "out vec3 v_world;\n"
                          "out vec3 v_normal;\n"
                          "out vec3 v_local;\n"
                          "void main() {\n"
                          "  vec4 w = u_model * vec4(a_position, 1.0);\n"
                          "  v_world = w.xyz;\n"
                          "  v_local = a_position;\n"
                          "  v_normal = normalize(u_normalMatrix * a_normal);\n"
                          "  gl_Position = u_viewProj * w;\n"
                          "  logDepth();\n"
                          "}\n",
                          LOG_DEPTH_FS
                          "in vec3 v_world;\n"
                          "in vec3 v_normal;\n"
                          "in vec3 v_local;\n"
                          "uniform float u_pinch;\n"
                          "uniform float u_phase;\n"
                          "out vec4 o_color;\n"
                          "void main() {\n"
                          "  float facing = abs(dot(normalize(v_normal), normalize(-v_world)));\n"
                          // Out from the centre of the disc as seen: 0 there, 1 at its edge.
                          "  float across = sqrt(max(1.0 - facing * facing, 0.0));\n"
                          "  float width = 0.04 + 0.08 / (1.0 + 0.1 * u_pinch);\n"
                          "  float r = (1.0 - across) / (0.3 * width);\n"
                          "  float d = (1.0 - across - 2.5 * width) / (1.2 * width);\n"
                          "  float ring = exp(-r * r);\n"
                          "  float band = exp(-d * d);\n"
                          "  float ripple = 0.8 + 0.2 * sin(v_local.z * 9.0 + u_phase);\n"
                          "  float a = max(0.8 * ring, 0.3 * band * ripple);\n"
                          "  vec3 c = vec3(0.8, 0.9, 1.0) * ring / max(a, 1e-3) * 0.8;\n"
                          "  o_color = vec4(min(c, vec3(1.0)), a);\n"
                          "  logDepth();\n"
                          "}\n"};

const ShaderSource DaySky{
    "day sky",
    "layout(location = 0) in vec3 a_position;\n"
    "uniform float u_farZ;\n"
    "out vec2 v_ndc;\n"
    "void main() {\n"
    "  v_ndc = a_position.xy;\n"
    "  gl_Position = vec4(a_position.xy, u_farZ, 1.0);\n"
    "}\n",
    "in vec2 v_ndc;\n"
    "uniform vec3 u_rayX; uniform vec3 u_rayY; uniform vec3 u_rayZ;\n"
    "uniform vec3 u_up; uniform vec3 u_sun; uniform vec3 u_color;\n"
    "uniform float u_day; uniform float u_alpha;\n"
    "out vec4 o_color;\n"
    "void main() {\n"
    "  vec3 d = normalize(u_rayZ + v_ndc.x * u_rayX + v_ndc.y * u_rayY);\n"
    "  float e = dot(d, u_up);\n"
    // Pale at the horizon, where the light crosses the most air, deeper towards the zenith.
    "  vec3 horizon = mix(u_color, vec3(1.0), 0.45);\n"
    "  vec3 zenith = u_color * u_color * 0.8;\n"
    "  vec3 sky = mix(horizon, zenith, smoothstep(-0.02, 0.5, e));\n"
    "  float s = max(dot(d, u_sun), 0.0);\n"
    "  float s4 = s * s; s4 *= s4;\n"
    "  float s24 = s4 * s4 * s4; s24 *= s24;\n"
    "  sky += vec3(1.0, 0.95, 0.85) * (0.35 * s24 + 0.15 * s4);\n"
    "  o_color = vec4(sky * u_day, u_alpha);\n"
    "}\n"};

}  // namespace ShaderSources
