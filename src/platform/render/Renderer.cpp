#include "platform/render/Renderer.h"

#include "platform/render/Framebuffer.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/ModelPass.h"
#include "platform/render/PointCloud.h"
#include "platform/render/RenderLists.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/StarPass.h"
#include "platform/render/SurfaceBaker.h"
#include "platform/render/SurfaceMap.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/ViewCulling.h"
#include "platform/render/ViewSignature.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/AtmosphereEffect.h"
#include "platform/scene/Camera.h"
#include "platform/scene/CloudSphere.h"
#include "platform/scene/CoronaEffect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LensFlare.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/ModelGeometry.h"
#include "platform/scene/ModelMesh.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/Polyline.h"
#include "platform/scene/ProminenceEffect.h"
#include "platform/scene/RingEffect.h"
#include "platform/scene/RingShadow.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ScreenLine.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/StarPoints.h"
#include "platform/scene/Starfield.h"
#include "platform/scene/TextLabel.h"

#include "platform/gl/GlApi.h"
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

// The sides of a galaxy's disc polygon.
constexpr int DiscSegments = 96;

// What a star's flare particles are multiplied by: its loose gas, red and faint, and the
// height above the surface (radii) within which it shows: a shimmer at the limb, not blobs.
const glm::vec4 StarGasTint{PointCloud::HydrogenAlpha * 0.8f, 0.3f};
constexpr float StarGasReach = 0.12f;
// How far the corona's streamers reach, in the corona's sizes.
constexpr float CoronaStreamerReach = 1.6f;

// The band of light a lit body is drawn in: the Sun's light from 1.9 AU (1.0) to 0.9 AU
// (1.4; it is 1.36 at Earth). See where the lights are gathered.
constexpr float DimmestLight = 1.0f;
constexpr float BrightestLight = 1.4f;

struct LightInfo {
    glm::vec3 position;  // camera-relative world
    glm::vec3 color;
};

// The polyline's GPU copy: six vertices a segment, refreshed when its revision moves.
struct LineVertex {
    glm::vec3 a, b;
    glm::vec2 sideEnd;
    glm::vec4 color;
};
struct LineBuffer {
    unsigned vao = 0, vbo = 0;
    uint64_t revision = ~uint64_t(0);
    int count = 0;
};

float maxScale(const Transform& t) {
    const glm::vec3 s = glm::abs(t.lossyScale());
    return std::max(s.x, std::max(s.y, s.z));
}

// True when the segment from the origin (the camera) to `target` passes through the sphere.
bool segmentHitsSphere(const glm::vec3& target, const glm::vec3& centre, float radius) {
    const float len = glm::length(target);
    if (len <= 0) return false;
    const glm::vec3 dir = target / len;
    const float t = glm::dot(centre, dir);
    if (t <= 0 || t >= len) return false;
    return glm::length(centre - dir * t) < radius;
}

// Whether a sphere drawn this frame stands between the camera and a point (camera-relative):
// a star's glare and a body's name are hidden behind a nearer planet. Spheres centred on the
// point are the body's own and never hide it; the largest of them is returned in ownRadius.
bool hiddenBySphere(const std::vector<const MeshRenderer*>& meshes, const glm::vec3& camPos,
                    const glm::vec3& point, float* ownRadius) {
    bool hidden = false;
    for (const MeshRenderer* mr : meshes) {
        if (mr->mesh != MeshRenderer::MeshKind::Sphere || mr->insideOut) continue;
        const Transform& mt = mr->transform();
        const float radius = maxScale(mt);
        const glm::vec3 at = mt.position() - camPos;
        if (glm::length(at - point) <= radius * 1e-3f) {
            if (ownRadius) *ownRadius = std::max(*ownRadius, radius);
            continue;
        }
        if (segmentHitsSphere(point, at, radius)) hidden = true;
    }
    return hidden;
}

// One build of every scene shader for a depth scheme.
struct Programs {
    ShaderProgram surface, atmosphere, clouds, ring, billboard, line, points;
    // The surface of a self-lit picture (the sky, a galaxy's disc) without the lighting.
    ShaderProgram surfaceUnlit;
    // The same with the look's noise evaluated per fragment, for looks not (yet) baked; built
    // on first use (procedural()), once: those tried are in proceduralTried.
    ShaderProgram surfaceProcedural, cloudsProcedural, ringProcedural;
    std::set<const ShaderProgram*> proceduralTried;
    // The daylit sky seen from inside an atmosphere, built the first time a view needs it.
    ShaderProgram daySky;
    bool daySkyTried = false;
    // The atmosphere's shell clipped at a plane (its far side behind the ground left out),
    // built the first time a view needs it (desktop GL).
    ShaderProgram atmosphereClipped;
    bool atmosphereClippedTried = false;
    // Builds of the surface for lit bodies with only the features a body has, by LitFeature
    // bits, made the first time a body needs one; a build that failed is kept unbuilt (id 0).
    std::map<unsigned, ShaderProgram> lit;
    bool reversedDepth = false;
    bool built = false;
    bool tried = false;
};

// What a lit body's surface build holds beyond the day-side lighting.
enum class LitFeature : unsigned {
    NightLights = 1,  // the night side's lights from their own map
    RingShadow = 2,   // the shadow of the body's rings
    CloudLayer = 4,   // the cloud layer laid over the ground (see cloudsWithSurface)
    ClipPlane = 8,    // clipped to one side of a plane (desktop GL only)
    TrueSphere = 16,  // the true sphere along each ray through a coarse mesh covering it
    HazeLayer = 32,   // the atmosphere's glow over a true sphere's disc (see hazeWithSurface)
};

// The night lights fade in where the light's cosine falls below this (the shader's
// smoothstep(0.05, -0.25, ndl)); the day side's draw keeps a margin above it and the night
// side's overlaps the day side's by a strip, so the two meet without a crack.
constexpr float NightLightsFrom = 0.05f;
constexpr float DaySideMargin = 0.02f;
constexpr float DayNightOverlap = 0.02f;
// A body scaled unevenly by more than this (an oblate planet's flattening is 0.3 % to 10 %)
// is drawn in one pass: its normals stray from the mesh's points too far for the plane.
constexpr float MaxSplitAnisotropy = 0.01f;
// A sphere at least this large on screen (radius, pixels) is drawn as the true sphere through
// a coarse mesh, which costs the rasterizer far less than the fine mesh it would take.
#ifdef __EMSCRIPTEN__
// Not in a browser: there the fine mesh is the cheaper. Under the browser's software WebGL
// the true sphere's per-pixel work (the ray, the map coordinates' arcs, their gradients and
// the depth written per fragment) made Earth's first view on a phone twice as slow, 6-8
// frames a second on four cores instead of 14, for the same picture.
constexpr float TrueSphereFrom = std::numeric_limits<float>::infinity();
#else
constexpr float TrueSphereFrom = 50.0f;
#endif
constexpr int TrueSphereMesh = 2;
// The rings are a coarse polygon whose shader finds each pixel's radius: the software
// rasterizer spent more on the 256 long slivers of a fine annulus (every one crossing
// many tiles, most of its blocks partly covered) than on their pixels.
constexpr int RingSegments = 32;

// How much a sphere mesh of that level must grow so that its faces lie outside the unit
// sphere: its flat faces cut inside it by up to the cosine of half a slice and of half a
// stack.
float coveringGrowth(int level) {
    return 1.0f / (std::cos(glm::pi<float>() / float(ViewCulling::Slices[level])) *
                   std::cos(glm::pi<float>() / float(2 * ViewCulling::Stacks[level])));
}

// True when the bound draw framebuffer's depth is stored as floats, which reversed depth needs
// for its precision; the default framebuffer's is fixed-point nearly everywhere.
bool drawTargetHasFloatDepth() {
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    const GLenum attachment = framebuffer ? GL_DEPTH_ATTACHMENT : GL_DEPTH;
    GLint objectType = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &objectType);
    if (objectType == GL_NONE) return false;
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                          GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &type);
    return type == GL_FLOAT;
}

// Builds every scene shader for one depth scheme; false with the compiler's message.
bool buildPrograms(Programs& into, bool reversedDepth, ShaderProgram::Dialect dialect,
                   std::string* why) {
    struct Build {
        ShaderProgram Programs::*program;
        const ShaderSource* source;
        const char* defines;
    };
    const Build builds[] = {{&Programs::surface, &ShaderSources::Surface, ""},
                            {&Programs::surfaceUnlit, &ShaderSources::Surface,
                             "#define UNLIT_LOOK 1\n"},
                            {&Programs::atmosphere, &ShaderSources::Atmosphere, ""},
                            {&Programs::clouds, &ShaderSources::Clouds, ""},
                            {&Programs::ring, &ShaderSources::Ring, ""},
                            {&Programs::billboard, &ShaderSources::Billboard, ""},
                            {&Programs::line, &ShaderSources::Line, ""},
                            {&Programs::points, &ShaderSources::Points, ""}};
    into.tried = true;
    into.reversedDepth = reversedDepth;
    const std::string depth = reversedDepth ? "#define REVERSED_Z 1\n" : "";
    for (const Build& b : builds) {
        const std::string head = depth + b.defines;
        if (!(into.*b.program)
                 .build(b.source->name, head + b.source->vertex, head + b.source->fragment,
                        dialect, why))
            return false;
    }
    into.built = true;
    return true;
}

// The build of a look's noise evaluated per fragment, for looks not baked yet, made the first
// time one is drawn: a look is baked the first frame it is seen unless that frame's bakes are
// spent, so most sessions never need these (about 10 MB of the driver's for the three).
ShaderProgram& procedural(Programs& from, ShaderProgram Programs::*program,
                          const ShaderSource& source, ShaderProgram::Dialect dialect) {
    ShaderProgram& p = from.*program;
    if (from.proceduralTried.insert(&p).second) {
        const std::string head =
            std::string(from.reversedDepth ? "#define REVERSED_Z 1\n" : "") +
            "#define PROCEDURAL_LOOK 1\n";
        std::string why;
        p.build(source.name, head + source.vertex, head + source.fragment, dialect, &why);
    }
    return p;
}

// The atmosphere's build clipped at u_clipPlane, made on first use; null when it would not
// build (or on WebGL, which has no clip distances).
ShaderProgram* clippedAtmosphere(Programs& from, ShaderProgram::Dialect dialect) {
    if (dialect != ShaderProgram::Dialect::Desktop330) return nullptr;
    if (!std::exchange(from.atmosphereClippedTried, true)) {
        const std::string head =
            std::string(from.reversedDepth ? "#define REVERSED_Z 1\n" : "") + "#define CLIP_PLANE 1\n";
        std::string why;
        from.atmosphereClipped.build(ShaderSources::Atmosphere.name,
                                     head + ShaderSources::Atmosphere.vertex,
                                     head + ShaderSources::Atmosphere.fragment, dialect, &why);
    }
    return from.atmosphereClipped.id() ? &from.atmosphereClipped : nullptr;
}

// The lit surface with `features` (LitFeature bits) of that depth scheme, built on first use;
// null when it would not build.
ShaderProgram* litSurface(Programs& from, unsigned features, ShaderProgram::Dialect dialect) {
    auto [it, added] = from.lit.try_emplace(features);
    if (added) {
        std::string head = from.reversedDepth ? "#define REVERSED_Z 1\n" : "";
        head += "#define LIT_ONLY 1\n";
        const auto has = [features](LitFeature f) { return (features & unsigned(f)) != 0; };
        if (has(LitFeature::NightLights)) head += "#define NIGHT_LIGHTS 1\n";
        if (has(LitFeature::RingShadow)) head += "#define RING_SHADOW 1\n";
        if (has(LitFeature::CloudLayer)) head += "#define CLOUD_LAYER 1\n";
        if (has(LitFeature::TrueSphere)) head += "#define TRUE_SPHERE 1\n";
        if (has(LitFeature::ClipPlane)) head += "#define CLIP_PLANE 1\n";
        if (has(LitFeature::HazeLayer)) head += "#define HAZE_LAYER 1\n";
        std::string why;
        it->second.build(ShaderSources::Surface.name, head + ShaderSources::Surface.vertex,
                         head + ShaderSources::Surface.fragment, dialect, &why);
    }
    return it->second.id() ? &it->second : nullptr;
}

}  // namespace

struct Renderer::State {
    // [0] writes logarithmic depth per fragment, [1] reversed depth (needs clip control).
    Programs programs[2];
    Programs* pr = &programs[0];
    ShaderProgram::Dialect dialect = ShaderProgram::Dialect::Desktop330;
    bool reversedDepth = false;  // this frame's scheme
    GpuMesh spheres[ViewCulling::Levels];
    /// Reads a sphere's picture bilinear from its first level (longitude wrapping), bound over
    /// the texture's own filter where every pixel magnifies the sky: unbound, the texture reads
    /// as before, without asking GL what its filter was (in a browser each such question waits
    /// for the GPU to finish the frame drawn so far).
    struct Sampler {
        unsigned id = 0;
        ~Sampler() {
            if (id) glDeleteSamplers(1, &id);
        }
    } firstLevel;
    GpuMesh ringMesh, disc, quad;
    SurfaceBaker baker;
    ViewCulling culling;
    TextRenderer text;
    const Resources* resources = nullptr;
    std::string warning;
    FrameStats stats;
    bool drawCalls = true;
    std::map<std::string, unsigned> textures;  // 0: tried and failed
    // Image maps read from files, by name: the last frame their body was near enough to be
    // drawn, in view or not (Renderer::FarFramesBeforeRelease). Earth's two maps are 23 MB
    // with their mipmaps, held for nothing in the views of other planets and farther.
    std::map<std::string, uint64_t> imageNearFrame;
    uint64_t frameNumber = 0;
    void keepImage(const std::string& name) {
        if (auto it = imageNearFrame.find(name); it != imageNearFrame.end())
            it->second = frameNumber;
    }
    void releaseFarImages(uint64_t nearSince) {
        for (auto it = imageNearFrame.begin(); it != imageNearFrame.end();) {
            if (it->second >= nearSince) {
                ++it;
                continue;
            }
            if (auto t = textures.find(it->first); t != textures.end()) {
                if (t->second) glDeleteTextures(1, &t->second);
                textures.erase(t);
            }
            it = imageNearFrame.erase(it);
        }
    }
    // GPU copies of components, by Component::id(): an address can be reused by a new
    // component after the old one is destroyed, an id never is.
    std::map<uint64_t, LineBuffer> lines;
    std::map<uint64_t, PointCloud> pointClouds;  // starfields, prominences, emitters
    bool passTiming = false;
    float targetScale = 1.0f;  ///< drawn pixels per pixel of the picture (setTargetScale)
    bool mergeClouds = true;
    bool upsideDownAsked = false;
    bool upsideDown = false;  // this frame's rows, top first
    bool nightSplit = true;
    bool mergeHazes = true;
    // The sky cache: the layers behind everything as last drawn, and what they showed.
    bool leaveOutOccludedPoints = true;
    bool skyCacheAsked = false;
    bool skyCacheFailed = false;
    Framebuffer skyTarget;
    bool skyValid = false;
    ViewSignature skyDrawn;
    // The sky layers' signature in the frame before, to tell a still sky from a moving one.
    bool skyLastValid = false;
    ViewSignature skyLast;
    RenderLists skyLists;
    bool skyCached = false;  // this frame's far layers come through the cache
    bool skyUpsideDown = false;
    std::chrono::steady_clock::time_point passStart;
    std::clock_t passCpuStart = 0;
    // Cloud layers drawn this frame with their body's surface, not as shells of their own.
    std::vector<const CloudSphere*> mergedClouds;
    // Atmospheres whose glow over the disc was drawn with their body's surface this frame:
    // their shells are drawn by the far side alone.
    std::vector<const AtmosphereEffect*> mergedHazes;

    // Frame state.
    glm::vec3 camPos{0.0f};
    glm::vec3 camRight{1, 0, 0}, camUp{0, 1, 0};
    glm::mat4 viewProj{1.0f};
    glm::vec2 viewport{1.0f};
    float focal = 1;
    float logFc = 1;
    float depthNear = 1e-6f;
    Camera* camera = nullptr;
    float dtSeconds = 0;
    std::vector<LightInfo> lightList;
    /// The sky a camera inside a lit atmosphere sees (near the ground of Earth by day):
    /// alpha 0 where there is none; 1 hides the stars behind it entirely.
    struct DaySky {
        float alpha = 0;
        float day = 0;             ///< brightness, 0 night .. 1 the Sun well up
        glm::vec3 up{0, 1, 0};     ///< the local vertical at the camera
        glm::vec3 sun{0, 1, 0};    ///< towards the light, from the camera
        glm::vec3 color{0.0f};     ///< the atmosphere's
        /// Within what a pixel shows (the Sun moves 0.004° a second).
        bool looksLike(const DaySky& o) const {
            return std::abs(alpha - o.alpha) < 1e-3f && std::abs(day - o.day) < 1e-3f &&
                   glm::dot(up, o.up) > 0.9999999f && glm::dot(sun, o.sun) > 0.9999999f &&
                   color == o.color;
        }
    } daySky, skyDaySkyDrawn, skyDaySkyLast;
    void findDaySky();
    RenderLists drawn;
    StarPass starPass;
    ModelPass models;  // spacecraft: meshes, flames, the warp bubble
    std::vector<ModelPass::Light> modelLights;
    std::vector<glm::vec4> modelShadows;
    ModelPass::Frame modelFrame() {
        ModelPass::Frame f;
        f.viewProj = viewProj;
        f.camPos = camPos;
        f.logFc = logFc;
        f.depthNear = depthNear;
        f.reversedDepth = reversedDepth;
        f.culling = &culling;
        f.drawCalls = drawCalls;
        modelLights.clear();
        for (const LightInfo& l : lightList) modelLights.push_back({l.position, l.color});
        f.lights = &modelLights;
        // The bodies lit by a star cast shadows on the models; the smallest of a shape's
        // radii, so an elongated body shades only where it surely stands.
        modelShadows.clear();
        for (const MeshRenderer* m : drawn.meshes) {
            if (m->mesh != MeshRenderer::MeshKind::Sphere || m->insideOut ||
                m->material.lighting != Material::Lighting::Lit)
                continue;
            const glm::vec3 s = glm::abs(m->transform().lossyScale());
            modelShadows.emplace_back(m->transform().position() - camPos, std::min(s.x, std::min(s.y, s.z)));
        }
        f.shadowing = &modelShadows;
        return f;
    }

    void beginFrame(const Scene& scene, Camera& camera, int width, int height, float dtSeconds);
    /// The clear and the layers behind everything, from the sky cache when they look as they
    /// did when it was drawn; false (nothing done) when the cache cannot be used.
    bool drawSkyThroughCache(std::map<uint64_t, PointCloud>& keep);
    /// A galaxy's disc seen from outside: opaque, self-lit and farther than any body, so it
    /// belongs with the sky layers.
    static bool farDisc(const MeshRenderer& m) {
        return m.mesh == MeshRenderer::MeshKind::Disc &&
               m.material.lighting == Material::Lighting::Unlit && m.material.color.a >= 1.0f;
    }
    void useOpaqueState();
    void drawFarDiscs();
    /// True when every starfield lies wholly farther from the camera than every opaque body
    /// and model drawn: only then do the bodies cover the fields wherever they meet, as
    /// the depth test would have it (the sky spheres and the real stars are behind
    /// everything by their making).
    bool skyBehindBodies() const;
    // The passes, in drawing order; each leaves the GL state the next one expects.
    void clearTarget();
    /// The GL state every pass of a frame expects (viewport, depth range, facing, points).
    void frameState();
    void drawSkySpheres();
    void drawRealStars();
    void drawPointClouds(std::map<uint64_t, PointCloud>& keep);
    /// The opaque far disc drawn this frame as the points' pass sees it: camera-relative
    /// centre and the radius its polygon covers (w 0: none), and its plane's normal.
    std::pair<glm::vec4, glm::vec3> occludingDisc() const;
    bool skyMagnified(const glm::vec3& centre, float radius, float latitude) const;
    void drawOpaqueMeshes();
    void drawTranslucentMeshes();
    void drawCloudLayers();
    void drawAtmospheres();
    void drawDaySky();
    void drawRings();
    void drawGlows(std::map<uint64_t, PointCloud>& keep);
    void drawLines();
    void drawSprites();
    void drawLensFlares();
    void drawOverlay();
    void endFrame();
    /// With pass timing on, waits for the GL and books the time since the last pass's end.
    void endPass(Pass pass);

    glm::mat4 relativeModel(const Transform& t) const {
        glm::mat4 m = t.localToWorldMatrix();
        m[3] -= glm::vec4(camPos, 0.0f);
        return m;
    }
    const LightInfo* nearestLight(const glm::vec3& p) const;
    unsigned texture(const std::string& name);
    unsigned texture(const PaintedMap& map);
    void setCommon(ShaderProgram& p) {
        p.use();
        p.set("u_viewProj", viewProj);
        p.set("u_logFc", logFc);
        p.set("u_depthNear", depthNear);
    }
    // The sphere mesh for an outline of that radius on screen; null when the sphere is off
    // screen or too small to draw.
    const GpuMesh* sphereFor(const glm::vec3& centre, float radius) {
        if (!culling.visible(centre, radius)) return nullptr;
        const float pixels = culling.pixelRadius(centre, radius);
        if (pixels < ViewCulling::MinPixelRadius) return nullptr;
        return &spheres[ViewCulling::sphereLevel(pixels)];
    }
    void setLight(ShaderProgram& p, const glm::vec3& at) {
        const LightInfo* l = nearestLight(at);
        p.set("u_hasLight", l ? 1 : 0);
        p.set("u_lightPos", l ? l->position : glm::vec3(0.0f));
        p.set("u_lightColor", l ? l->color : glm::vec3(1.0f));
    }
    void submit(const GpuMesh& mesh) {
        stats.triangles += mesh.triangleCount();
        if (drawCalls) mesh.draw();
    }
    void drawMesh(const MeshRenderer& m);
    /// The cloud layer among the surface's children that can be drawn with it in one pass
    /// (baked, turning about the body's axis, within a pixel of the surface on screen), or
    /// null; its cover texture and longitude shift are set in `cover` and `turn`.
    /// The body's atmosphere when its glow over the disc can be drawn with a true sphere's
    /// surface (see drawAtmospheres): a shell centred on the surface at its scale, the camera
    /// outside it, and no cloud shell of its own to lie between the two; else none.
    const AtmosphereEffect* hazeWithSurface(const Transform& surface, const CloudSphere* merged,
                                            const glm::vec3& eyeLocal) const;
    const CloudSphere* cloudsWithSurface(const Transform& surface, float pixelRadius,
                                         unsigned* cover, float* turn);
    /// The plane (in the body's mesh coordinates, positive on the kept side) that keeps the
    /// part of a lit body where the night lights cannot show, for a mesh whose points stray up
    /// to `stray` from the drawn surface's; false when the body is drawn in one pass (no
    /// light, uneven scale, no clip planes on this GL).
    bool daySidePlane(const Transform& body, const glm::vec3& centre,
                      const glm::mat3& normalMatrix, float stray, glm::vec4* plane) const;
    void drawRing(const RingEffect& r);
    /// False when the shell is off screen or too small, and nothing was set or drawn.
    /// trueSphere: the shader finds the shell's true sphere along each ray (the atmosphere's),
    /// so any mesh that covers it will do.
    bool drawShell(ShaderProgram& p, const GameObject& o, float inflate, bool trueSphere = false);
    void drawBillboard(const glm::vec3& centre, float worldHalf, float pixelHalf, int shape,
                       const glm::vec4& color, const glm::vec4& outer, float innerFraction);
    void drawLine(const Polyline& l);
    /// limb: a star's camera-relative centre and radius, whose disc hides the points over it
    /// (radius 0: none); tint multiplies the points' colours; reach: the height above that
    /// star, in its radii, by which the points fade out (0: none).
    void drawPoints(PointCloud& cloud, const GameObject& o, float radiusScale,
                    glm::vec4 limb = glm::vec4(0.0f), glm::vec4 tint = glm::vec4(1.0f),
                    float reach = 0.0f,
                    const std::pair<glm::vec4, glm::vec3>& disc = {glm::vec4(0.0f), glm::vec3(0.0f)});
};

Renderer::Renderer() : s_(std::make_unique<State>()) {}
Renderer::~Renderer() = default;

const std::string& Renderer::warning() const {
    return s_->warning;
}
const Renderer::FrameStats& Renderer::stats() const {
    return s_->stats;
}
int Renderer::imageMapsHeld() const {
    return int(s_->imageNearFrame.size());
}
void Renderer::letGoWhileResting() {
    s_->baker.letGo();
    // At rest the last frame drawn tells which maps the view needs.
    if (s_->frameNumber > 0) s_->releaseFarImages(s_->frameNumber - 1);
}
int Renderer::bakes() const {
    return s_->baker.bakes();
}
void Renderer::setDrawCalls(bool enabled) {
    s_->drawCalls = enabled;
}

bool Renderer::init(const Resources* resources, std::string* error,
                    ShaderProgram::Dialect dialect) {
    State& s = *s_;
    s.resources = resources;
    s.dialect = dialect;
    // Reversed depth needs the 0..1 clip range; desktop Mesa has it, WebGL2 does not. Only
    // the scheme the frames will take is built now (the desktop's offscreen target has float
    // depth); the other one is built on the first frame that needs it.
    const bool reversed = dialect == ShaderProgram::Dialect::Desktop330 && GlApi::hasClipControl();
    std::string why;
    if (!reversed || !buildPrograms(s.programs[1], true, dialect, &why))
        if (!buildPrograms(s.programs[0], false, dialect, error)) return false;
    if (!s.baker.init(dialect, error)) return false;
    if (!s.starPass.init(dialect, error)) return false;
    if (!s.models.init(dialect, s.programs[1].built, error)) return false;
    // The finest level has about 20,000 triangles: smooth limbs at full-screen size. Smaller
    // bodies on screen take the coarser levels (see ViewCulling).
    for (int i = 0; i < ViewCulling::Levels; ++i)
        s.spheres[i].upload(MeshBuilder::sphere(ViewCulling::Slices[i], ViewCulling::Stacks[i]));
    glGenSamplers(1, &s.firstLevel.id);
    glSamplerParameteri(s.firstLevel.id, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(s.firstLevel.id, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(s.firstLevel.id, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(s.firstLevel.id, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    s.ringMesh.upload(MeshBuilder::ring(1.0f, 2.0f, RingSegments));
    s.disc.upload(MeshBuilder::disc(DiscSegments));
    s.quad.upload(MeshBuilder::quad());
    const auto font = TextRenderer::findFont(resources, "unispace_rg");
    if (!s.text.init(font.value_or(std::filesystem::path()), dialect, &why)) s.warning = why;
    return true;
}

const LightInfo* Renderer::State::nearestLight(const glm::vec3& p) const {
    const LightInfo* best = nullptr;
    float bestDistance = 0;
    for (const LightInfo& l : lightList) {
        const float d = glm::length(l.position - p);
        if (!best || d < bestDistance) {
            best = &l;
            bestDistance = d;
        }
    }
    return best;
}

unsigned Renderer::State::texture(const PaintedMap& map) {
    auto it = textures.find(map.name);
    if (it != textures.end()) return it->second;
    PaintedMap painted;
    if (map.rgba.empty() && map.paint) {
        map.paint(painted);
        painted.paint = nullptr;
    }
    const PaintedMap& source = painted.rgba.empty() ? map : painted;
    unsigned id = 0;
    if (source.width > 0 && source.height > 0 &&
        source.rgba.size() == std::size_t(source.width) * std::size_t(source.height) * 4) {
        // A painted map is laid out as a map file is (north at the top, longitude −180° at
        // the left) and goes to the sphere the same way; uploaded as it stood, the Moon
        // turned its far side's looks to Earth, upside down.
        RgbaImage picture;
        picture.width = source.width;
        picture.height = source.height;
        picture.rgba = source.rgba;
        const RgbaImage sphere = SurfaceMap::forSphere(picture);
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sphere.width, sphere.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, sphere.rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    textures.emplace(map.name, id);
    return id;
}

unsigned Renderer::State::texture(const std::string& name) {
    if (name.empty()) return 0;
    auto it = textures.find(name);
    if (it != textures.end()) {
        if (it->second) keepImage(name);
        return it->second;
    }
    unsigned id = 0;
    // A missing or broken image falls back to the procedural look, once: the failure is
    // remembered so the file is not retried every frame.
    if (resources)
        if (auto file = resources->find(name))
            if (auto read = ImageFile::read(*file, nullptr)) {
                const RgbaImage sphere = SurfaceMap::forSphere(*read);
                const RgbaImage* image = &sphere;
                glGenTextures(1, &id);
                glBindTexture(GL_TEXTURE_2D, id);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, image->rgba.data());
                glGenerateMipmap(GL_TEXTURE_2D);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                imageNearFrame[name] = frameNumber;
            }
    textures.emplace(name, id);
    return id;
}

void Renderer::State::drawMesh(const MeshRenderer& m) {
    const GameObject& o = m.gameObject();
    const Material& mat = m.material;
    const glm::mat4 model = relativeModel(o.transform());
    const glm::vec3 centre = glm::vec3(model[3]);
    const GpuMesh* mesh = nullptr;
    if (m.mesh == MeshRenderer::MeshKind::Sphere)
        mesh = m.insideOut ? &spheres[0] : sphereFor(centre, maxScale(o.transform()));
    else if (m.mesh == MeshRenderer::MeshKind::Disc || m.mesh == MeshRenderer::MeshKind::Quad)
        mesh = culling.visible(centre, maxScale(o.transform()) * 1.4143f)
                   ? (m.mesh == MeshRenderer::MeshKind::Disc ? &disc : &quad)
                   : nullptr;
    if (!mesh) {
        // Out of view but near enough to be drawn were it in view: its maps are kept, so
        // looking about does not read them again.
        if (m.mesh == MeshRenderer::MeshKind::Sphere &&
            culling.pixelRadius(centre, maxScale(o.transform())) >= ViewCulling::MinPixelRadius) {
            keepImage(mat.textureName);
            keepImage(mat.nightTextureName);
        }
        return;
    }
    unsigned day = texture(mat.textureName);
    if (!day && mat.map) day = texture(*mat.map);
    // Without an image the procedural look is sampled from its baked copy when there is one.
    const bool baked = !day;
    if (!day) day = baker.surface(mat);
    // A sky seen from inside whose light lies in a band (the galaxy's along its equator) is
    // drawn only over that band's stacks and a stack more each way for the filtering: the
    // rest of the sphere is black and the clear's black shows there as it would.
    MeshBuilder::IndexRange stacks{0, mesh->triangleCount() * 3};
    bool magnifiedSky = false;
    if (m.insideOut && baked && day && m.mesh == MeshRenderer::MeshKind::Sphere) {
        const SurfaceBaker::Rows rows = baker.litRows(day);
        const int count = ViewCulling::Stacks[0];
        const int first = std::max(int(std::floor(rows.from * count)) - 1, 0);
        const int end = std::min(int(std::ceil(rows.to * count)) + 1, count);
        stacks = rows.to <= rows.from
                     ? MeshBuilder::IndexRange{}
                     : MeshBuilder::sphereStacks(ViewCulling::Slices[0], count, first, end);
        if (stacks.count == 0) return;
        magnifiedSky = skyMagnified(centre, maxScale(o.transform()),
                                    std::max(std::abs(float(first) / float(count) - 0.5f),
                                             std::abs(float(end) / float(count) - 0.5f)));
    }
    const unsigned night = texture(mat.nightTextureName);
    const bool procedural = !day && mat.kind != Material::SurfaceKind::Plain;
    const bool lit = !procedural && !m.insideOut && mat.lighting == Material::Lighting::Lit;

    // The rings' shadow on the planet: the ring lives among the surface's children.
    const RingEffect* ring = nullptr;
    float ringScale = 1;
    const Transform& t = o.transform();
    for (std::size_t i = 0; i < t.childCount() && !ring; ++i) {
        const GameObject& child = t.child(i)->gameObject();
        const auto* r = child.getComponent<RingEffect>();
        if (!r || !r->active || !child.activeSelf()) continue;
        ring = r;
        ringScale = maxScale(child.transform());
    }

    unsigned cover = 0;
    float cloudTurn = 0;
    const CloudSphere* clouds = nullptr;
    if (lit && mat.color.a >= 1.0f && m.mesh == MeshRenderer::MeshKind::Sphere)
        clouds = cloudsWithSurface(o.transform(), culling.pixelRadius(centre, maxScale(o.transform())),
                                   &cover, &cloudTurn);
    const unsigned features = (night ? unsigned(LitFeature::NightLights) : 0u) |
                              (ring ? unsigned(LitFeature::RingShadow) : 0u) |
                              (clouds ? unsigned(LitFeature::CloudLayer) : 0u);
    ShaderProgram* litBuild = lit ? litSurface(*pr, features, dialect) : nullptr;
    // Without its own build a lit body takes the general one, and its clouds their shell.
    if (!litBuild) clouds = nullptr;
    ShaderProgram& surface = procedural ? ::procedural(*pr, &Programs::surfaceProcedural,
                                                       ShaderSources::Surface, dialect)
                             : litBuild ? *litBuild
                             : mat.lighting == Material::Lighting::Unlit ? pr->surfaceUnlit
                                                                         : pr->surface;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, day);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, night);
    if (clouds) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, cover);
        mergedClouds.push_back(clouds);
    }
    glActiveTexture(GL_TEXTURE0);
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    const auto setUp = [&](ShaderProgram& p) {
        setCommon(p);
        p.set("u_model", model);
        p.set("u_normalMatrix", normalMatrix);
        p.set("u_inflate", 1.0f);
        p.set("u_kind", int(mat.kind));
        const glm::vec4 c0 = mat.baseColor();
        const glm::vec4 c1 = mat.colors.size() > 1 ? mat.colors[1] : c0;
        const glm::vec4 c2 = mat.colors.size() > 2 ? mat.colors[2] : c1 * 0.6f;
        p.set("u_c0", c0);
        p.set("u_c1", c1);
        p.set("u_c2", c2);
        p.set("u_c3", Material::stormColor(mat));
        p.set("u_tint", mat.color);
        p.set("u_seed", float(mat.seed % 1000u) * 0.731f);
        p.set("u_lighting", int(mat.lighting));
        p.set("u_brightness", mat.brightness);
        setLight(p, centre);
        p.set("u_hasDay", day ? 1 : 0);
        p.set("u_hasNight", night ? 1 : 0);
        p.set("u_day", 0);
        p.set("u_night", 1);
        if (clouds) {
            p.set("u_cover", 2);
            p.set("u_cloudColor", clouds->color);
            p.set("u_cloudTurn", cloudTurn);
        }
        if (ring) {
            p.set("u_center", centre);
            p.set("u_ringNormal", glm::normalize(ring->transform().up()));
            p.set("u_ringRadii", glm::vec2(ring->innerRadius, ring->outerRadius) * ringScale);
            p.set("u_ringShadow", 0.6f * ring->color.a);
        }
        p.set("u_hasRing", ring ? 1 : 0);
    };

    ++stats.meshes;
    // A large lit sphere is the true sphere through the coarse mesh grown to cover it, unless
    // the camera is within that growth.
    const glm::vec3 eyeLocal = glm::vec3(glm::inverse(model) * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    const float growth = coveringGrowth(TrueSphereMesh);
    const float pixelRadius = culling.pixelRadius(centre, maxScale(o.transform()));
    const bool trueSphere = litBuild && m.mesh == MeshRenderer::MeshKind::Sphere &&
                            pixelRadius > TrueSphereFrom && glm::length(eyeLocal) > growth * 1.001f;
    const AtmosphereEffect* haze =
        trueSphere ? hazeWithSurface(o.transform(), clouds, eyeLocal) : nullptr;
    const unsigned shape = (trueSphere ? unsigned(LitFeature::TrueSphere) : 0u) |
                           (haze ? unsigned(LitFeature::HazeLayer) : 0u);
    // The pixel's true point lies along its ray within the shell between the sphere and the
    // grown mesh: at most sqrt(growth² − 1) from the mesh's point, plus the growth itself.
    const float stray = trueSphere ? std::sqrt(growth * growth - 1.0f) + (growth - 1.0f) : 0.0f;
    // With night lights, the side well in the light is drawn by a build without their map,
    // which would be sampled in every pixel whatever its light, and the rest, with a strip of
    // the day side, by one with it.
    ShaderProgram* parts[2] = {nullptr, nullptr};
    glm::vec4 planes[2];
    if (litBuild && night && daySidePlane(o.transform(), centre, normalMatrix, stray, &planes[0])) {
        const unsigned clipped = features | shape | unsigned(LitFeature::ClipPlane);
        parts[0] = litSurface(*pr, clipped & ~unsigned(LitFeature::NightLights), dialect);
        parts[1] = litSurface(*pr, clipped, dialect);
        planes[1] = glm::vec4(-glm::vec3(planes[0]), -planes[0].w + DayNightOverlap);
    }
    if (!parts[0] || !parts[1]) {
        parts[0] = trueSphere ? litSurface(*pr, features | shape, dialect) : &surface;
        parts[1] = nullptr;
    }
    // Should a build not be made, the body is drawn in one pass as before.
    const bool drawnTrue = trueSphere && parts[0];
    if (!parts[0]) parts[0] = &surface;
    if (drawnTrue) {
        mesh = &spheres[TrueSphereMesh];
        stacks = {0, mesh->triangleCount() * 3};
    }
#ifndef __EMSCRIPTEN__
    if (parts[1]) glEnable(GL_CLIP_DISTANCE0);
#endif
    // Where every pixel magnifies the picture the filter reads its first level alone
    // whatever its setting; said so, the rasterizer skips the level of detail's arithmetic
    // and the second level it would otherwise fetch in every pixel, for the same picture.
    if (magnifiedSky) glBindSampler(0, firstLevel.id);
    for (int i = 0; i < 2; ++i) {
        if (!parts[i]) continue;
        ShaderProgram& part = *parts[i];
        setUp(part);
        if (drawnTrue) {
            part.set("u_model", glm::scale(model, glm::vec3(growth)));
            part.set("u_eyeLocal", eyeLocal);
            part.set("u_meshScale", growth);
        }
        if (drawnTrue && haze) {
            part.set("u_hazeColor", haze->color);
            part.set("u_hazeInflate", 1.0f + haze->height);
        }
        if (parts[1]) part.set("u_clipPlane", planes[i]);
        stats.triangles += stacks.count / 3;
        if (drawCalls) mesh->draw(stacks.first, stacks.count);
    }
    if (magnifiedSky) glBindSampler(0, 0);
#ifndef __EMSCRIPTEN__
    if (parts[1]) glDisable(GL_CLIP_DISTANCE0);
#endif
    if (drawnTrue && haze) mergedHazes.push_back(haze);
}

// A baked sky of SphereWidth × SphereHeight texels over a sphere of `radius` about `centre`
// (camera-relative), drawn between the latitudes ±`latitude` (in units of pi, 0.5 the poles): true when one pixel spans less than half a texel everywhere on it.
// A pixel covers at most 1 / f of a radian (the middle of the view), which at a distance d
// and an incidence i is d / (f cos i) on the sphere; from inside, off its centre by c, d is at
// most radius + c and cos i at least sqrt(1 - (c / radius)²). A texel spans pi radius / height
// along a meridian and 2 pi radius cos(latitude) / width along a parallel.
bool Renderer::State::skyMagnified(const glm::vec3& centre, float radius, float latitude) const {
    const float c = glm::length(centre);
    if (!(radius > 0.0f) || c >= 0.5f * radius) return false;
    const float pixel = (radius + c) / std::sqrt(1.0f - (c / radius) * (c / radius)) /
                        (focal * targetScale);
    const float pi = glm::pi<float>();
    const float meridian = pi * radius / float(SurfaceBaker::SphereHeight);
    const float parallel =
        2.0f * pi * radius * std::cos(latitude * pi) / float(SurfaceBaker::SphereWidth);
    return pixel < 0.5f * std::min(meridian, parallel);
}

bool Renderer::State::daySidePlane(const Transform& body, const glm::vec3& centre,
                                   const glm::mat3& normalMatrix, float stray,
                                   glm::vec4* plane) const {
    if (!nightSplit || dialect != ShaderProgram::Dialect::Desktop330) return false;
    const LightInfo* light = nearestLight(centre);
    if (!light || glm::length(light->position - centre) <= 0.0f) return false;
    const glm::vec3 s = glm::abs(body.lossyScale());
    const float largest = std::max(s.x, std::max(s.y, s.z));
    const float smallest = std::min(s.x, std::min(s.y, s.z));
    const float anisotropy = largest > 0 ? 1.0f - smallest / largest : 1.0f;
    if (anisotropy > MaxSplitAnisotropy) return false;
    // A mesh point a (a unit normal) is lit by cos = dot(normalize(N a), L) with N the normal
    // matrix: dot(a, normalize(Nᵀ L)) within the anisotropy, the same at the corners the clip
    // adds and at every point between (their normals are blends of the corners').
    const glm::vec3 l = glm::normalize(light->position - centre);
    const glm::vec3 towards = glm::transpose(normalMatrix) * l;
    if (!(glm::length(towards) > 0.0f)) return false;
    *plane = glm::vec4(glm::normalize(towards),
                       -(NightLightsFrom + DaySideMargin + 2.0f * anisotropy + stray));
    return true;
}

const AtmosphereEffect* Renderer::State::hazeWithSurface(const Transform& surface,
                                                        const CloudSphere* merged,
                                                        const glm::vec3& eyeLocal) const {
    if (!mergeHazes) return nullptr;
    const AtmosphereEffect* found = nullptr;
    for (std::size_t i = 0; i < surface.childCount(); ++i) {
        const GameObject& child = surface.child(i)->gameObject();
        // A cloud layer drawn as a shell of its own lies over the ground and under the glow.
        const auto* c = child.getComponent<CloudSphere>();
        if (c && c->active && c->enabled && child.activeSelf() && c != merged) return nullptr;
        const auto* a = child.getComponent<AtmosphereEffect>();
        if (!a || !a->active || !a->enabled || !child.activeSelf() || found) continue;
        const Transform& t = child.transform();
        if (t.localPosition() != glm::vec3(0.0f) || t.localScale() != glm::vec3(1.0f))
            return nullptr;
        found = a;
    }
    // The shell's far side draws the glow round the limb; from within the coarse mesh that
    // covers the shell there is no far side to draw it with.
    constexpr int Coarsest = ViewCulling::Levels - 1;
    if (found &&
        glm::length(eyeLocal) <= (1.0f + found->height) * coveringGrowth(Coarsest) * 1.001f)
        return nullptr;
    return found;
}

const CloudSphere* Renderer::State::cloudsWithSurface(const Transform& surface, float pixelRadius,
                                                      unsigned* cover, float* turn) {
    if (!mergeClouds) return nullptr;
    for (std::size_t i = 0; i < surface.childCount(); ++i) {
        const GameObject& child = surface.child(i)->gameObject();
        const auto* c = child.getComponent<CloudSphere>();
        if (!c || !c->active || !c->enabled || !child.activeSelf()) continue;
        // The shell stands (radius − 1) surface radii out: merged only while that is under a
        // pixel, so the layer's own limb would not show beyond the surface's.
        if ((c->radius - 1.0f) * pixelRadius > 1.0f) return nullptr;
        const Transform& t = child.transform();
        if (t.localPosition() != glm::vec3(0.0f)) return nullptr;
        // The surface's frame seen from the layer's: a turn about the shared axis shifts
        // every longitude by the same angle, which the uv take as an offset.
        const glm::quat q = glm::inverse(t.rotation()) * surface.rotation();
        if ((q * glm::vec3(0, 1, 0)).y < 1.0f - 1e-5f) return nullptr;
        const unsigned baked = baker.clouds(c->seed);
        if (!baked) return nullptr;
        const glm::vec3 x = q * glm::vec3(1, 0, 0);
        *cover = baked;
        *turn = std::atan2(x.z, x.x) / glm::two_pi<float>();
        return c;
    }
    return nullptr;
}

bool Renderer::State::drawShell(ShaderProgram& p, const GameObject& o, float inflate,
                                bool trueSphere) {
    const glm::mat4 model = relativeModel(o.transform());
    const GpuMesh* mesh = sphereFor(glm::vec3(model[3]), maxScale(o.transform()) * inflate);
    if (!mesh) return false;
    // The camera in the shell's own frame, where the surface is the unit sphere.
    const glm::vec3 eyeLocal = glm::vec3(glm::inverse(model) * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    glm::mat4 drawn = model;
    float meshScale = 1.0f;
    // A shader that finds the true sphere along each ray needs the mesh only to cover it: the
    // coarsest sphere, grown until its faces lie outside the true one, covers it with a
    // sixtieth of the finest one's triangles (a camera within that growth keeps the mesh it
    // would take otherwise).
    constexpr int Coarsest = ViewCulling::Levels - 1;
    const float grow = coveringGrowth(Coarsest);
    if (trueSphere && glm::length(eyeLocal) > inflate * grow * 1.001f) {
        mesh = &spheres[Coarsest];
        meshScale = grow;
        drawn = glm::scale(model, glm::vec3(grow));
    }
    setCommon(p);
    p.set("u_model", drawn);
    p.set("u_normalMatrix", glm::inverseTranspose(glm::mat3(model)));
    p.set("u_inflate", inflate);
    p.set("u_eyeLocal", eyeLocal);
    p.set("u_meshScale", meshScale);
    setLight(p, glm::vec3(model[3]));
    submit(*mesh);
    ++stats.effects;
    return true;
}

void Renderer::State::drawRing(const RingEffect& r) {
    const GameObject& o = r.gameObject();
    const glm::mat4 model = relativeModel(o.transform());
    const glm::vec3 at = glm::vec3(model[3]);
    const float reach = r.outerRadius * maxScale(o.transform());
    if (!culling.visible(at, reach) || culling.pixelRadius(at, reach) < ViewCulling::MinPixelRadius)
        return;
    const unsigned bands = baker.ringBands(r.seed);
    ShaderProgram& ring =
        bands ? pr->ring
              : ::procedural(*pr, &Programs::ringProcedural, ShaderSources::Ring, dialect);
    setCommon(ring);
    ring.set("u_model", model);
    ring.set("u_radii", glm::vec2(r.innerRadius, r.outerRadius));
    ring.set("u_cover", 1.0f / std::cos(glm::pi<float>() / float(RingSegments)));
    ring.set("u_color", r.color);
    ring.set("u_seed", float(r.seed % 1000u) * 0.37f);
    // The planet is the ring's parent (the surface) when there is one.
    const Transform* planet = o.transform().parent();
    const glm::vec3 centre = planet ? planet->position() - camPos : glm::vec3(model[3]);
    ring.set("u_center", centre);
    ring.set("u_planetRadius", planet ? maxScale(*planet) : 0.0f);
    const glm::vec3 normal = glm::normalize(o.transform().up());
    ring.set("u_normal", normal);
    // The camera is the origin of the frame's coordinates.
    ring.set("u_eyeHeight", -glm::dot(at, normal));
    float shadow = 0.85f;
    if (planet && planet->parent())
        if (auto* rs = planet->parent()->gameObject().getComponentInChildren<RingShadow>())
            shadow = rs->active ? rs->strength : 0.0f;
    ring.set("u_shadow", shadow);
    ring.set("u_bands", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, bands);
    setLight(ring, centre);
    // Culling is off for the rings, so the mesh's first face alone is seen from either side.
    const int oneFace = ringMesh.triangleCount() / 2;
    stats.triangles += oneFace;
    if (drawCalls) ringMesh.draw(0, oneFace * 3);
    ++stats.effects;
}

void Renderer::State::drawBillboard(const glm::vec3& centre, float worldHalf, float pixelHalf,
                                    int shape, const glm::vec4& color, const glm::vec4& outer,
                                    float innerFraction) {
    ShaderProgram& billboard = pr->billboard;
    setCommon(billboard);
    billboard.set("u_center", centre);
    billboard.set("u_right", camRight);
    billboard.set("u_up", camUp);
    billboard.set("u_worldHalf", worldHalf);
    billboard.set("u_pixelHalf", pixelHalf);
    billboard.set("u_viewport", viewport);
    billboard.set("u_shape", shape);
    billboard.set("u_color", color);
    billboard.set("u_outer", outer);
    billboard.set("u_innerFraction", innerFraction);
    if (drawCalls) quad.draw();
}

void Renderer::State::drawLine(const Polyline& l) {
    LineBuffer& buffer = lines[l.id()];
    if (!buffer.vao) {
        glGenVertexArrays(1, &buffer.vao);
        glGenBuffers(1, &buffer.vbo);
        glBindVertexArray(buffer.vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffer.vbo);
        const GLsizei stride = sizeof(LineVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(LineVertex, a)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(LineVertex, b)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(LineVertex, sideEnd)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(LineVertex, color)));
    }
    glBindVertexArray(buffer.vao);
    if (buffer.revision != l.revision()) {
        std::vector<LineVertex> v;
        v.reserve(l.segmentCount() * 6);
        const auto& p = l.points();
        for (std::size_t k = 0; k + 1 < p.size(); ++k) {
            const glm::vec4 c = l.segmentColor(k);
            const glm::vec3 a = p[k], b = p[k + 1];
            v.push_back({a, b, {-1, 0}, c});
            v.push_back({a, b, {1, 0}, c});
            v.push_back({a, b, {1, 1}, c});
            v.push_back({a, b, {-1, 0}, c});
            v.push_back({a, b, {1, 1}, c});
            v.push_back({a, b, {-1, 1}, c});
        }
        glBindBuffer(GL_ARRAY_BUFFER, buffer.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(LineVertex)), v.data(),
                     GL_DYNAMIC_DRAW);
        buffer.count = int(v.size());
        buffer.revision = l.revision();
    }
    const Transform& space = l.relativeTo ? *l.relativeTo : l.gameObject().transform();
    ShaderProgram& line = pr->line;
    setCommon(line);
    line.set("u_model", relativeModel(space));
    line.set("u_viewport", viewport);
    line.set("u_width", l.widthPixels);
    if (drawCalls) glDrawArrays(GL_TRIANGLES, 0, buffer.count);
    ++stats.lines;
}

void Renderer::State::drawPoints(PointCloud& cloud, const GameObject& o, float radiusScale,
                                 glm::vec4 limb, glm::vec4 tint, float reach,
                                 const std::pair<glm::vec4, glm::vec3>& disc) {
    if (cloud.empty()) return;
    ShaderProgram& points = pr->points;
    setCommon(points);
    points.set("u_model", relativeModel(o.transform()));
    points.set("u_radiusScale", radiusScale);
    // Point sizes are the target's pixels: a smaller target draws the same cloud in fewer.
    points.set("u_focal", focal * targetScale);
    points.set("u_limb", limb);
    points.set("u_reach", reach);
    points.set("u_tint", tint);
    points.set("u_disc", disc.first);
    points.set("u_discNormal", disc.second);
    if (drawCalls) cloud.draw();
    ++stats.starfields;
}

void Renderer::waitForGl() {
    // A browser's glFinish returns without waiting for its GPU process; reading a pixel back
    // has to wait for everything drawn before it.
#ifdef __EMSCRIPTEN__
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
#else
    glFinish();
#endif
}

void Renderer::State::endPass(Pass pass) {
    if (!passTiming) return;
    waitForGl();
    const auto now = std::chrono::steady_clock::now();
    const std::clock_t cpu = std::clock();
    stats.passMilliseconds[int(pass)] +=
        std::chrono::duration<double, std::milli>(now - passStart).count();
    stats.passCpuMilliseconds[int(pass)] += double(cpu - passCpuStart) * 1000.0 / CLOCKS_PER_SEC;
    passStart = now;
    passCpuStart = cpu;
}

void Renderer::State::beginFrame(const Scene& scene, Camera& cam, int width, int height, float dt) {
    stats = {};
    if (passTiming) {
        waitForGl();
        passStart = std::chrono::steady_clock::now();
        passCpuStart = std::clock();
    }
    camera = &cam;
    dtSeconds = dt;
    cam.screenPixels = glm::vec2(width, height);
    const Transform& ct = cam.gameObject().transform();
    camPos = ct.position();
    const glm::quat rot = ct.rotation();
    camRight = rot * glm::vec3(1, 0, 0);
    camUp = rot * glm::vec3(0, 1, 0);
    viewProj = ViewCulling::viewProjection(cam, glm::ivec2(width, height));
    viewport = glm::vec2(width, height);
    focal = cam.focalPixels();
    logFc = 2.0f / std::log2(cam.farClip + 1.0f);
    depthNear = cam.nearClip;
    culling = ViewCulling(viewProj, focal);
    baker.beginFrame();
    mergedClouds.clear();
    mergedHazes.clear();
    reversedDepth = programs[1].built && drawTargetHasFloatDepth();
    // A fixed-point target (the window itself) takes the logarithmic scheme, built the first
    // time one is drawn into; should it not build, reversed depth draws there all the same.
    if (!reversedDepth && !programs[0].tried) {
        std::string why;
        buildPrograms(programs[0], false, dialect, &why);
    }
    if (!programs[0].built) reversedDepth = true;
    pr = &programs[reversedDepth ? 1 : 0];
    upsideDown = upsideDownAsked && reversedDepth;

    drawn.collect(scene);
    lightList.clear();
    // The eye adapts to the light it is given: a lit body is seen at the brightness its own
    // colours (its albedo) give it, as a photograph exposed for it shows Pluto or Mercury,
    // not at the seventh of Earth's light the star's fall-off leaves at 96 AU nor at the
    // 1.6 times more it gets at 0.4 AU (Eris, albedo 0.96, was drawn darker than the Moon,
    // 0.12, and Mercury, 0.14, white). A light turned down to nothing stays dark.
    for (const Light* l : drawn.lights) {
        const float seen =
            l->intensity > 0 ? std::clamp(l->intensity, DimmestLight, BrightestLight) : 0.0f;
        lightList.push_back({l->transform().position() - camPos, glm::vec3(l->color) * seen});
    }
    findDaySky();
}

// Inside a lit atmosphere the air's scattered light is brighter than all but the brightest
// stars: seen from the ground by day the sky is blue and starless, at dusk it darkens and the
// stars come back, and it thins out with height (at a quarter of the shell's height, 48 km
// on Earth, a third of it is left).
void Renderer::State::findDaySky() {
    daySky = DaySky{};
    for (const AtmosphereEffect* a : drawn.atmospheres) {
        const Transform& t = a->transform();
        const glm::vec3 centre = t.position() - camPos;
        const float radius = maxScale(t);
        const float distance = glm::length(centre);
        if (!(radius > 0) || !(distance > 0)) continue;
        const float height = (distance / radius - 1.0f) / std::max(a->height, 1e-3f);
        if (!(height < 1.0f)) continue;
        const LightInfo* light = nearestLight(centre);
        if (!light || !(glm::length(light->position) > 0)) continue;
        const glm::vec3 up = -centre / distance;
        const glm::vec3 sun = glm::normalize(light->position);
        // Civil twilight ends with the Sun 6° under the horizon (sin = -0.1).
        const float elevation = glm::dot(up, sun);
        const float day = glm::smoothstep(-0.1f, 0.08f, elevation);
        // Whole up to 2 % of the shell's height (4 km on Earth).
        const float air = std::pow(std::clamp((1.0f - height) / 0.98f, 0.0f, 1.0f), 4.0f);
        const float alpha = day * air;
        if (alpha <= daySky.alpha) continue;
        daySky = DaySky{alpha, day, up, sun, glm::vec3(a->color)};
    }
}

void Renderer::State::drawDaySky() {
    if (!(daySky.alpha > 0)) return;
    if (!pr->daySkyTried) {
        pr->daySkyTried = true;
        const std::string head = pr->reversedDepth ? "#define REVERSED_Z 1\n" : "";
        std::string why;
        pr->daySky.build(ShaderSources::DaySky.name, head + ShaderSources::DaySky.vertex,
                         head + ShaderSources::DaySky.fragment, dialect, &why);
    }
    ShaderProgram& sky = pr->daySky;
    if (!sky.id()) return;
    // At the far plane under the depth test: only the pixels nothing nearer has drawn on.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(reversedDepth ? GL_GEQUAL : GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const glm::vec3 forward = glm::normalize(glm::cross(camRight, camUp));
    const float halfY = viewport.y * 0.5f / focal, halfX = viewport.x * 0.5f / focal;
    sky.use();
    sky.set("u_farZ", reversedDepth ? 0.0f : 1.0f);
    sky.set("u_rayX", camRight * halfX);
    sky.set("u_rayY", camUp * halfY);
    sky.set("u_rayZ", forward);
    sky.set("u_up", daySky.up);
    sky.set("u_sun", daySky.sun);
    sky.set("u_color", daySky.color);
    sky.set("u_day", daySky.day);
    sky.set("u_alpha", daySky.alpha);
    if (drawCalls) quad.draw();
    // The shells that follow are drawn with culling, as after the sky spheres.
    glEnable(GL_CULL_FACE);
    ++stats.effects;
}

void Renderer::State::clearTarget() {
    frameState();
    const glm::vec4 c = camera->clearColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glDepthMask(GL_TRUE);
    glClearDepthf(reversedDepth ? 0.0f : 1.0f);
    if (drawCalls) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::State::frameState() {
    glViewport(0, 0, std::max(1, int(std::lround(viewport.x * targetScale))),
               std::max(1, int(std::lround(viewport.y * targetScale))));
#ifndef __EMSCRIPTEN__
    // An upper-left origin turns the rows over in the rasterizer itself, and the facing of
    // triangles with them, so every pass draws the same picture top row first.
    if (reversedDepth) glClipControl(upsideDown ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_ZERO_TO_ONE);
#endif
#ifdef GL_PROGRAM_POINT_SIZE
    // WebGL2 always takes the point size from the vertex shader and has no such switch.
    glEnable(GL_PROGRAM_POINT_SIZE);
#endif
    // Meshes wind outwards in the left-handed scene frame; the flip of z in the view turns
    // that into clockwise on screen.
    glFrontFace(GL_CW);
}

// Sky spheres, seen from inside, behind everything. They come after the opaque bodies and
// test depth without writing it, so the pixels a body covers are rejected before the sky's
// shader runs for them (with reversed depth; the result is the same either way, since an
// opaque body overwrote the sky there before).
void Renderer::State::drawSkySpheres() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(reversedDepth ? GL_GEQUAL : GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    for (const MeshRenderer* m : drawn.meshes)
        if (m->insideOut) drawMesh(*m);
}

// The real stars, additive, on the far plane: only the pixels no body covers take them.
void Renderer::State::drawRealStars() {
    glBlendFunc(GL_ONE, GL_ONE);
    for (const StarPoints* stars : drawn.realStars) {
        starPass.draw(*stars, viewProj, reversedDepth, drawCalls);
        stats.starfields += starPass.drawCalls();
        stats.stars += starPass.pointsSent();
    }
}

// Starfields and other point clouds, additive, under the bodies.
void Renderer::State::drawPointClouds(std::map<uint64_t, PointCloud>& keep) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(reversedDepth ? GL_GEQUAL : GL_LEQUAL);
    glBlendFunc(GL_ONE, GL_ONE);
    const auto disc = occludingDisc();
    for (const Starfield* f : drawn.starfields) {
        PointCloud& cloud = pointClouds[f->id()];
        cloud.updateStarfield(*f);
        drawPoints(cloud, f->gameObject(), 1.0f, glm::vec4(0.0f), glm::vec4(1.0f), 0.0f, disc);
        keep[f->id()] = std::move(cloud);
    }
}

// A galaxy seen from outside hides about half of its own field's stars, those beyond its disc:
// each still cost the point's setup and its tiles. The points' shader leaves out the ones the
// disc's polygon covers with room to spare for the point's size, so the picture is the same.
std::pair<glm::vec4, glm::vec3> Renderer::State::occludingDisc() const {
    if (!leaveOutOccludedPoints) return {glm::vec4(0.0f), glm::vec3(0.0f)};
    for (const MeshRenderer* m : drawn.meshes) {
        if (!farDisc(*m)) continue;
        const Transform& t = m->transform();
        const glm::mat4 model = relativeModel(t);
        const glm::vec3 centre(model[3]);
        const float radius = maxScale(t);
        if (!culling.visible(centre, radius * 1.4143f)) continue;
        const glm::vec3 normal(model[1]);
        if (!(glm::length(normal) > 0.0f)) continue;
        // The polygon's sides lie inside the circle through its corners.
        const float covered = radius * std::cos(glm::pi<float>() / float(DiscSegments));
        return {glm::vec4(centre, covered), glm::normalize(normal)};
    }
    return {glm::vec4(0.0f), glm::vec3(0.0f)};
}

// Depth tested and written, no blending, back faces culled: what every opaque mesh is drawn with.
void Renderer::State::useOpaqueState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(reversedDepth ? GL_GEQUAL : GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void Renderer::State::drawOpaqueMeshes() {
    useOpaqueState();
    for (const MeshRenderer* m : drawn.meshes)
        if (!m->insideOut && m->material.color.a >= 1.0f && !(skyCached && farDisc(*m)))
            drawMesh(*m);
    // Spacecraft models, lit by the nearest star like the bodies.
    stats.triangles += models.drawMeshes(modelFrame(), drawn.models);
    stats.meshes += models.lastModels();
}

// The sky cache's opaque part: a galaxy's disc writes its depth, which the bodies then test.
void Renderer::State::drawFarDiscs() {
    useOpaqueState();
    for (const MeshRenderer* m : drawn.meshes)
        if (farDisc(*m)) drawMesh(*m);
}

bool Renderer::State::skyBehindBodies() const {
    float farthestBody = 0;
    const auto body = [&](const Transform& t, float radius) {
        const glm::vec3 at = t.position() - camPos;
        if (culling.visible(at, radius) && culling.pixelRadius(at, radius) >= ViewCulling::MinPixelRadius)
            farthestBody = std::max(farthestBody, glm::length(at) + radius);
    };
    for (const MeshRenderer* m : drawn.meshes)
        if (!m->insideOut && !farDisc(*m)) body(m->transform(), maxScale(m->transform()) * 1.4143f);
    for (const ModelMesh* m : drawn.models) {
        if (!m->geometry) continue;
        const glm::vec3 extent = glm::max(glm::abs(m->geometry->boundsMin()),
                                          glm::abs(m->geometry->boundsMax()));
        body(m->transform(), glm::length(extent) * maxScale(m->transform()));
    }
    if (farthestBody <= 0) return true;
    for (const Starfield* f : drawn.starfields) {
        // A field not yet built has no known reach: drawn in full until it is.
        const auto cloud = pointClouds.find(f->id());
        if (cloud == pointClouds.end() || cloud->second.empty()) return false;
        const Transform& t = f->transform();
        const float reach = cloud->second.reach() * maxScale(t);
        if (glm::length(t.position() - camPos) - reach <= farthestBody) return false;
    }
    return true;
}

// The layers behind everything do not depend on the bodies: drawn before them, over the clear,
// they give the picture the passes give when drawn after them (every opaque body overwrites
// them, and they write no depth but the disc's, which the bodies test as before). So they can
// be kept from a frame that drew them and copied in, which under the software rasterizer
// costs a copy of memory instead of a pass over the screen.
bool Renderer::State::drawSkyThroughCache(std::map<uint64_t, PointCloud>& keep) {
    skyCached = false;
    const bool lastValid = std::exchange(skyLastValid, false);
    if (!skyCacheAsked || skyCacheFailed || !reversedDepth || !drawCalls || targetScale != 1.0f)
        return false;
    if (!skyBehindBodies()) return false;
    const int width = int(viewport.x), height = int(viewport.y);
    GLint into = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &into);
    // The window's own framebuffer has neither the cache's formats nor its row order.
    if (into == 0) return false;
    if (skyTarget.width() != width || skyTarget.height() != height) {
        std::string why;
        skyValid = false;
        skyCacheFailed = !skyTarget.create(width, height, &why, Framebuffer::Depth::Float32, 0,
                                           Framebuffer::Colour::Bgra);
        // Making the target leaves the window bound; the frame goes on into its own target.
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(into));
        if (skyCacheFailed) return false;
    }
    skyLists.meshes.clear();
    for (const MeshRenderer* m : drawn.meshes)
        if (m->insideOut || farDisc(*m)) skyLists.meshes.push_back(m);
    skyLists.starfields = drawn.starfields;
    skyLists.realStars = drawn.realStars;
    ViewSignature now = ViewSignature::of(skyLists, *camera, glm::ivec2(width, height));
    // The rows' order is part of the picture kept.
    const bool same = skyValid && now.looksLike(skyDrawn) && skyUpsideDown == upsideDown &&
                      daySky.looksLike(skyDaySkyDrawn);
    // A sky that moved since the frame before (a turning camera) will likely move again:
    // drawn after the bodies as without the cache, its pixels under them are rejected before
    // they are shaded, which drawing it into the cache first would give up for nothing.
    const bool still = lastValid && now.looksLike(skyLast) && daySky.looksLike(skyDaySkyLast);
    skyLast = now;
    skyDaySkyLast = daySky;
    skyLastValid = true;
    if (!same && !still) {
        skyValid = false;
        return false;
    }
    if (same) {
        // The starfields' buffers stay for the frame that draws them again.
        for (const Starfield* f : drawn.starfields) {
            auto it = pointClouds.find(f->id());
            if (it != pointClouds.end()) keep[f->id()] = std::move(it->second);
        }
        stats.skyCopied = true;
    } else {
        skyTarget.bind();
        clearTarget();
        drawFarDiscs();
        if (daySky.alpha < 1.0f) {
            drawSkySpheres();
            drawRealStars();
            drawPointClouds(keep);
        }
        drawDaySky();
        skyDrawn = std::move(now);
        skyDaySkyDrawn = daySky;
        skyValid = true;
        skyUpsideDown = upsideDown;
    }
    skyTarget.copyTo(unsigned(into));
    frameState();
    skyCached = true;
    return true;
}

// Translucent layers from here on, without depth writes.
void Renderer::State::drawTranslucentMeshes() {
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const MeshRenderer* m : drawn.meshes)
        if (!m->insideOut && m->material.color.a < 1.0f) drawMesh(*m);
}

void Renderer::State::drawCloudLayers() {
    for (const CloudSphere* c : drawn.cloudLayers) {
        if (std::find(mergedClouds.begin(), mergedClouds.end(), c) != mergedClouds.end()) continue;
        const Transform& t = c->transform();
        const float reach = maxScale(t) * c->radius;
        const glm::vec3 at = t.position() - camPos;
        // Off-screen layers cost no bake and no draw.
        if (!culling.visible(at, reach)) continue;
        const unsigned cover = baker.clouds(c->seed);
        ShaderProgram& clouds =
            cover ? pr->clouds
                  : ::procedural(*pr, &Programs::cloudsProcedural, ShaderSources::Clouds, dialect);
        clouds.use();
        clouds.set("u_color", c->color);
        clouds.set("u_seed", float(c->seed % 1000u) * 0.53f);
        clouds.set("u_cover", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, cover);
        drawShell(clouds, c->gameObject(), c->radius);
    }
}

// The haze before the rings: the near side of a ring in front of the planet then covers the
// glow behind it instead of the glow shining through the ring.
void Renderer::State::drawAtmospheres() {
    glBlendFunc(GL_ONE, GL_ONE);
    for (const AtmosphereEffect* a : drawn.atmospheres) {
        ShaderProgram& atmosphere = pr->atmosphere;
        atmosphere.use();
        atmosphere.set("u_color", a->color);
        // With its glow over the disc drawn by the surface, the shell's far side gives the
        // same glow round the limb (the shader finds where each ray enters the shell), and
        // over the disc the ground hides it, where the depth test drops it unshaded.
        const bool merged =
            std::find(mergedHazes.begin(), mergedHazes.end(), a) != mergedHazes.end();
        if (!merged) {
            drawShell(atmosphere, a->gameObject(), 1.0f + a->height, true);
            continue;
        }
        glCullFace(GL_FRONT);
        // The far side's cap behind the ground is left out by a plane square to the line of
        // sight (drawShell's coarse mesh, since the camera stands outside it): the rays that
        // pass the ground's outline meet the shell's far side in a circle, and those that miss
        // the ground leave it on the near side of that circle's plane; the ground would hide
        // the rest, but only after rasterizing it.
        ShaderProgram* clipped = clippedAtmosphere(*pr, dialect);
        const float h = 1.0f + a->height;
        const glm::mat4 model = relativeModel(a->transform());
        const glm::vec3 eye = glm::vec3(glm::inverse(model) * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        const float distance = glm::length(eye);
        const float grown = h * coveringGrowth(ViewCulling::Levels - 1);
        if (clipped && distance > grown) {
            const float cosine = std::sqrt(1.0f - 1.0f / (distance * distance));
            // For the grown mesh's radius, the farthest back such a circle lies for any point
            // between the true shell and the mesh, less a margin.
            const float from = 1.0f / distance - cosine * std::sqrt(grown * grown - 1.0f) -
                               0.02f * h;
            clipped->use();
            clipped->set("u_color", a->color);
            clipped->set("u_clipPlane", glm::vec4(eye / distance * grown, -from));
#ifndef __EMSCRIPTEN__
            glEnable(GL_CLIP_DISTANCE0);
#endif
            drawShell(*clipped, a->gameObject(), h, true);
#ifndef __EMSCRIPTEN__
            glDisable(GL_CLIP_DISTANCE0);
#endif
        } else {
            drawShell(atmosphere, a->gameObject(), h, true);
        }
        glCullFace(GL_BACK);
    }
}

void Renderer::State::drawRings() {
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const RingEffect* r : drawn.rings) drawRing(*r);
}

// Star coronas, prominences and flare particles, additive.
void Renderer::State::drawGlows(std::map<uint64_t, PointCloud>& keep) {
    glBlendFunc(GL_ONE, GL_ONE);
    stats.triangles += models.drawGlows(modelFrame(), drawn.flames, drawn.bubbles);
    for (const CoronaEffect* c : drawn.coronas) {
        const Transform& t = c->transform();
        const float scale = maxScale(t);
        const glm::vec3 centre = t.position() - camPos;
        // The streamers reach past the corona's size; the light there is a few thousandths
        // of the limb's, but on a dark sky it is what a photograph shows.
        const float reach = c->size * CoronaStreamerReach;
        if (!culling.visible(centre, reach * scale * 1.4143f)) continue;
        drawBillboard(centre, reach * scale, 0.0f, 3, c->color * c->innerColor, c->outerColor,
                      1.0f / std::max(reach, 1.0f));
        ++stats.effects;
    }
    // The star's own disc: its surface is the unit sphere of the effects' object.
    const auto limbOf = [this](const Transform& t) {
        return glm::vec4(t.position() - camPos, maxScale(t));
    };
    for (const ProminenceEffect* p : drawn.prominences) {
        PointCloud& cloud = pointClouds[p->id()];
        cloud.updateProminences(*p);
        drawPoints(cloud, p->gameObject(), maxScale(p->transform()), limbOf(p->transform()));
        keep[p->id()] = std::move(cloud);
        ++stats.effects;
    }
    for (const ParticleEmitter* e : drawn.emitters) {
        PointCloud& cloud = pointClouds[e->id()];
        cloud.updateParticles(*e, dtSeconds);
        // Particles off the screen or within a pixel change nothing a still view shows.
        const glm::vec3 at = e->transform().position() - camPos;
        const float reach = e->reach() * maxScale(e->transform());
        if (cloud.hasParticles() && culling.visible(at, reach) &&
            culling.pixelRadius(at, reach) >= 1.0f)
            ++stats.liveParticles;
        // A star's flares are thrown-off gas: faint and red beside the limb, not white dots
        // floating over the disc. An engine's exhaust keeps its own colour.
        const GameObject& o = e->gameObject();
        const bool star = o.getComponent<ProminenceEffect>() || o.getComponent<CoronaEffect>();
        if (star)
            drawPoints(cloud, o, maxScale(e->transform()) * 0.5f, limbOf(e->transform()),
                       StarGasTint, StarGasReach);
        else
            drawPoints(cloud, o, maxScale(e->transform()));
        keep[e->id()] = std::move(cloud);
    }
}

void Renderer::State::drawLines() {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const Polyline* l : drawn.polylines) drawLine(*l);
    // Buffers of lines that left the scene go with them.
    for (auto it = lines.begin(); it != lines.end();) {
        const bool live = std::any_of(drawn.polylines.begin(), drawn.polylines.end(),
                                      [&](const Polyline* l) { return l->id() == it->first; });
        if (live) {
            ++it;
            continue;
        }
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteVertexArrays(1, &it->second.vao);
        it = lines.erase(it);
    }
}

// Sprites and glows, additive.
void Renderer::State::drawSprites() {
    glBlendFunc(GL_ONE, GL_ONE);
    for (const SpriteRenderer* sp : drawn.sprites) {
        const Transform& t = sp->transform();
        const float half = sp->size * 0.5f * maxScale(t);
        if (!culling.visible(t.position() - camPos, half * 1.4143f)) continue;
        // The far bodies' flares fade into a daylit sky as the stars do.
        const glm::vec4 colour = sp->color * (1.0f - daySky.alpha);
        drawBillboard(t.position() - camPos, half, 0.0f, int(sp->shape), colour, colour, 0.0f);
        ++stats.sprites;
    }
}

// Lens flares sit over everything, unless a body's sphere hides the star's centre.
void Renderer::State::drawLensFlares() {
    glDisable(GL_DEPTH_TEST);
    const float height = viewport.y;
    for (const LensFlare* f : drawn.flares) {
        const glm::vec3 centre = f->transform().position() - camPos;
        const glm::vec3 screen = camera->worldToScreenPoint(centre + camPos);
        if (screen.z <= 0) continue;
        // The star's own surface sits on its centre; its planets, children of the star as
        // well, can still pass in front of it.
        float ownRadius = 0;
        if (hiddenBySphere(drawn.meshes, camPos, centre, &ownRadius)) continue;
        const float disc = ownRadius / screen.z * focal;
        const float half =
            std::min(std::max(disc * 4.0f, 0.1f * height) * f->brightness, 1.5f * height);
        const LightInfo* l = nearestLight(centre);
        const glm::vec3 tint = l ? glm::min(l->color, glm::vec3(1.0f)) : glm::vec3(1.0f);
        drawBillboard(centre, 0.0f, half, 0, f->color * glm::vec4(tint, 1.0f), f->color, 0.0f);
        ++stats.sprites;
    }
}

// Screen-space labels and lines, in one batch.
void Renderer::State::drawOverlay() {
    for (const TextLabel* l : drawn.labels) {
        if (l->screenPlaced) {
            // Placed by the label layout: centred in its box, at the box's height.
            const float pixels = l->screenMax.y - l->screenMin.y;
            const float w = text.measure(l->text, pixels);
            const float x = (l->screenMin.x + l->screenMax.x - w) * 0.5f;
            text.add(l->text, glm::vec2(x, l->screenMax.y), pixels, l->color);
            ++stats.labels;
            continue;
        }
        const Transform& t = l->transform();
        const glm::vec3 p = camera->worldToScreenPoint(t.position());
        if (p.z <= 0) continue;
        // A body's name goes with the body: not written over a nearer planet that hides it.
        const Transform* body = t.parent();
        if (body && hiddenBySphere(drawn.meshes, camPos, body->position() - camPos, nullptr))
            continue;
        float pixels = float(l->fontSize) * l->characterSize * maxScale(t) / p.z * focal;
        if (pixels < std::max(l->minPixels, 1.0f)) continue;
        pixels = std::min(pixels, l->maxPixels);
        const float w = text.measure(l->text, pixels);
        glm::vec2 topLeft(p.x - w * 0.5f, p.y);
        if (l->anchor == TextLabel::Anchor::MiddleCenter) topLeft.y += pixels * 0.5f;
        if (l->anchor == TextLabel::Anchor::LowerCenter) topLeft.y += pixels;
        if (l->anchor == TextLabel::Anchor::UpperLeft) topLeft.x = p.x;
        text.add(l->text, topLeft, pixels, l->color);
        ++stats.labels;
    }
    for (const ScreenLine* l : drawn.screenLines) text.addLine(l->points, l->widthPixels, l->color);
    if (drawCalls)
        text.flush(int(viewport.x), int(viewport.y));
    else
        text.discard();
}

void Renderer::State::endFrame() {
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    // Whatever draws after this frame (the interface) expects GL's default clip range.
#ifndef __EMSCRIPTEN__
    if (reversedDepth) glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
#endif
    camera = nullptr;
}

void Renderer::render(const Scene& scene, Camera& camera, int width, int height, float dtSeconds) {
    State& s = *s_;
    s.beginFrame(scene, camera, width, height, dtSeconds);
    // Point clouds of components that left the scene go with them: only the drawn are kept.
    std::map<uint64_t, PointCloud> keep;
    // Through the cache the clear, the sky spheres, the disc, the real stars and the
    // starfields are all one step, booked as the sky's.
    s.skyCached = s.drawSkyThroughCache(keep);
    if (!s.skyCached) s.clearTarget();
    s.endPass(s.skyCached ? Pass::Sky : Pass::Clear);
    s.drawOpaqueMeshes();
    s.endPass(Pass::Bodies);
    if (!s.skyCached) {
        // Behind a sky the daylight fills, there is nothing of the night's to draw.
        if (s.daySky.alpha < 1.0f) {
            s.drawSkySpheres();
            s.endPass(Pass::Sky);
            s.drawRealStars();
            s.endPass(Pass::RealStars);
            s.drawPointClouds(keep);
        }
        s.drawDaySky();
        s.endPass(Pass::Stars);
    }
    s.drawTranslucentMeshes();
    s.drawCloudLayers();
    s.drawAtmospheres();
    s.endPass(Pass::Shells);
    s.drawRings();
    s.endPass(Pass::Rings);
    s.drawGlows(keep);
    s.pointClouds = std::move(keep);
    s.endPass(Pass::Glows);
    s.drawLines();
    s.endPass(Pass::Lines);
    s.drawSprites();
    s.drawLensFlares();
    s.endPass(Pass::Sprites);
    s.drawOverlay();
    s.endPass(Pass::Labels);
    if (s.frameNumber >= uint64_t(FarFramesBeforeRelease))
        s.releaseFarImages(s.frameNumber - uint64_t(FarFramesBeforeRelease));
    ++s.frameNumber;
    s.endFrame();
}

void Renderer::setOccludedPointsLeftOut(bool enabled) {
    s_->leaveOutOccludedPoints = enabled;
}

void Renderer::setCloudMerging(bool enabled) {
    s_->mergeClouds = enabled;
}

void Renderer::setHazeMerging(bool enabled) {
    s_->mergeHazes = enabled;
}

void Renderer::setUpsideDown(bool enabled) {
    s_->upsideDownAsked = enabled;
}

bool Renderer::upsideDown() const {
    return s_->upsideDown;
}

void Renderer::setNightSplit(bool enabled) {
    s_->nightSplit = enabled;
}

void Renderer::setSkyCache(bool enabled) {
    if (enabled != s_->skyCacheAsked) s_->skyValid = s_->skyLastValid = false;
    s_->skyCacheAsked = enabled;
}

void Renderer::setTargetScale(float scale) {
    s_->targetScale = scale > 0.0f && scale < 1.0f ? scale : 1.0f;
}

void Renderer::setPassTiming(bool enabled) {
    s_->passTiming = enabled;
}

const char* Renderer::passName(Pass pass) {
    static const char* const names[PassCount] = {
        "clear", "bodies", "sky layers", "catalogue stars", "starfields", "atmospheres and clouds",
        "rings", "glows",  "lines",      "sprites", "labels"};
    return names[int(pass)];
}
