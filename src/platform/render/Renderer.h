#pragma once
// Draws the active part of a scene through a camera with OpenGL 3.3 core: body meshes lit by
// their star's point light, atmospheres, clouds, rings and their shadows, star coronas,
// prominences and flare particles, starfields, polylines, camera-facing sprites, lens
// flares, and screen-space labels and lines on top.
//
// Everything is drawn relative to the camera (its position is subtracted before anything
// reaches float matrices), and depth is reversed into a float buffer where the GL has clip
// control, logarithmic elsewhere (see ShaderSources.h), so one frame holds a moon's surface
// and a galaxy. Spheres off screen or under half a pixel are skipped, smaller ones take
// coarser meshes, and procedural looks are baked into textures once (SurfaceBaker).

#include "platform/render/ShaderProgram.h"

#include <memory>
#include <string>

class Camera;
class Resources;
class Scene;

class Renderer {
public:
    /// The frame's passes, in drawing order, as the benchmark's breakdown names them.
    enum class Pass : int {
        Clear,
        Bodies,
        Sky,
        RealStars,
        Stars,
        Shells,
        Rings,
        Glows,
        Lines,
        Sprites,
        Labels
    };
    static constexpr int PassCount = int(Pass::Labels) + 1;
    static const char* passName(Pass pass);

    /// What the last frame drew, for tests and the benchmark.
    struct FrameStats {
        int meshes = 0;      ///< spheres, discs and quads
        int effects = 0;     ///< atmospheres, clouds, rings, coronas, prominences
        int lines = 0;       ///< polylines
        int sprites = 0;     ///< sprites and lens flares
        int labels = 0;      ///< text labels drawn
        int starfields = 0;  ///< starfields and particle emitters
        long triangles = 0;  ///< of the meshes and effect shells drawn
        /// Emitters whose particles were still alive: the next frame differs whatever else.
        int liveParticles = 0;
        long stars = 0;      ///< real stars sent to the GL (those that can show in the view)
        /// The layers behind everything were copied from the sky cache, not drawn.
        bool skyCopied = false;
        /// Wall time of each pass, GL work included; filled only with pass timing on.
        double passMilliseconds[PassCount] = {};
        /// The process's CPU time in each pass (every thread: the program's and the
        /// rasterizer's), which other programs' load on the machine disturbs far less than
        /// the wall time; filled only with pass timing on.
        double passCpuMilliseconds[PassCount] = {};
    };

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Builds shaders and meshes in the current GL context; textures and fonts are found
    /// through the resources (may be null: procedural looks and a system font only). False
    /// with a message when a shader does not build; a missing font only loses the labels.
    bool init(const Resources* resources, std::string* error,
              ShaderProgram::Dialect dialect = ShaderProgram::Dialect::Desktop330);
    /// A warning from init that did not stop it (no font found), else empty.
    const std::string& warning() const;

    /// Draws the scene onto the bound framebuffer of width × height pixels. The camera's
    /// screen size is set to that size first. dtSeconds (real time) advances the particles.
    void render(const Scene& scene, Camera& camera, int width, int height, float dtSeconds);
    const FrameStats& stats() const;
    /// False: frames do all their work except the clear and the draw calls, so no vertex or
    /// fragment work is queued; for measuring the CPU side of a frame. True by default.
    void setDrawCalls(bool enabled);
    /// True: every pass waits for the GL to finish its work and is timed (stats()), which
    /// serialises the frame; for the benchmark's breakdown only. False by default.
    void setPassTiming(bool enabled);
    /// The view holds still: what only a changing view needs is let go (the baking program,
    /// unless looks are still waiting for their bake, and the image maps of bodies the last
    /// frame found far); the next frame that needs it builds it again.
    void letGoWhileResting();
    /// Looks baked into textures since init (surfaces, clouds, ring bands).
    int bakes() const;
    /// Image maps read from files are held while their body is near enough to be drawn, in
    /// view or not; after this many frames far from the camera (under half a pixel, or not in
    /// the scene) a map is let go and read again when its body comes near.
    static constexpr int FarFramesBeforeRelease = 30;
    /// The image maps held now.
    int imageMapsHeld() const;
    /// Waits until the GL has done all the work asked of it so far (what pass timing does
    /// after each pass).
    static void waitForGl();
    /// True: frames are drawn with their top row first, the way a window stores its rows, so
    /// that copying the picture onto a window is a copy of memory (Framebuffer::present);
    /// the picture is otherwise the same. Taken only where depth is reversed (it turns the
    /// rows with the same clip control); upsideDown() says whether the last frame was.
    /// False by default.
    void setUpsideDown(bool enabled);
    bool upsideDown() const;
    /// True: the layers behind everything (the sky spheres, a galaxy's opaque disc, the
    /// starfields and the real stars) are drawn into a target of their own and copied into
    /// each frame from it, drawn again only when they would look different by half a pixel
    /// or more (the resting view's test, ViewSignature, over those layers alone). While the
    /// sky holds still on the screen (the clock running, the bodies turning) a frame pays a
    /// copy of memory for it; while it moves from frame to frame (a turning camera) it is
    /// drawn after the bodies as without the cache, and kept again once it holds still. Taken only where depth is reversed and the draw calls are on.
    /// False by default.
    void setSkyCache(bool enabled);
    /// Drawn pixels of the bound framebuffer per pixel of the picture, 1 by default. Below
    /// 1 the scene goes into a smaller target that is then scaled up to the picture's size
    /// (a high-density screen): render()'s size stays the picture's, and so do every
    /// position and size in pixels (labels, lines, flares); only the GL's viewport shrinks.
    void setTargetScale(float scale);
    /// True (the default): a body's cloud layer within a pixel of its surface is laid over
    /// the surface in the same pass instead of a shell of its own. False: always its own
    /// shell, for comparing the two.
    void setCloudMerging(bool enabled);
    /// True (the default): the atmosphere's glow over a large lit sphere's disc is drawn in
    /// the surface's own pass and the shell by its far side alone, round the limb. False:
    /// the whole shell over the surface, for comparing the two.
    void setHazeMerging(bool enabled);
    /// True (the default): a lit body with night lights is drawn in two parts, the side well
    /// in its light by a build that leaves the night lights' map out (desktop GL). False: in
    /// one pass, for comparing the two.
    void setNightSplit(bool enabled);
    /// True (the default): the starfields' points that a galaxy's opaque disc covers whole
    /// are clipped in their vertex shader instead of set up and depth-tested away. False:
    /// all are sent, for comparing the two.
    void setOccludedPointsLeftOut(bool enabled);

private:
    struct State;
    std::unique_ptr<State> s_;
};
