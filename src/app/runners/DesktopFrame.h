#pragma once
// What the desktop window shows each frame: the scene drawn into an offscreen target with
// float depth (reversed depth, so no shader writes its depth and the rasterizer rejects
// hidden fragments early), copied onto the window, and the interface drawn over it. The
// window's own framebuffer has fixed-point depth, which would force the slower logarithmic
// depth path; where the offscreen target cannot be made the scene is drawn there all the same.

#include "platform/render/Framebuffer.h"
#include "platform/render/RenderLists.h"
#include "platform/render/Renderer.h"
#include "platform/render/ViewSignature.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Upscaler.h"
#include "platform/ui/render/UiRenderer.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

class Camera;
class Resources;
class Scene;

class DesktopFrame {
public:
    /// Where a frame's time went, milliseconds; filled only with timing on.
    struct Timing {
        double scene = 0;      ///< the 3D view, all its passes
        double present = 0;    ///< the copy of the view onto the window
        double interface = 0;  ///< the panels, buttons and texts
        /// The process's CPU time in each (all threads), milliseconds.
        double sceneCpu = 0, presentCpu = 0, interfaceCpu = 0;
    };

    /// Builds both renderers in the current context; false with a message when a shader does
    /// not build. Notes for the user (a missing font) go to `notes`.
    bool init(Resources* resources, std::string* error, std::vector<std::string>* notes,
              ShaderProgram::Dialect dialect = ShaderProgram::Dialect::Desktop330);

    /// What a frame did to the window's back buffer.
    enum class Drawn : int {
        Everything = 0,  ///< the scene and the interface were drawn
        Interface = 1,   ///< the scene of the frame before was copied in again, under a new interface
        Nothing = 2,     ///< the picture has not changed: nothing was drawn, nothing to show
    };

    /// Draws the scene through the camera (or, with none, a cleared screen) and the
    /// interface into the window's back buffer of `size` pixels. While the view rests
    /// (setRestingViews) a part that looks as it was last drawn is not drawn again.
    Drawn draw(const Scene& scene, Camera* camera, glm::ivec2 size, float dtSeconds);

    /// True: a frame that would look like the one last drawn (nothing moved by half a
    /// pixel, the same interface, no particles in flight) is not drawn (Drawn::Nothing), and
    /// a still scene under a changed interface is copied from the offscreen target instead of
    /// drawn again. False by default: every frame is drawn in full (benchmarks, tests).
    void setRestingViews(bool enabled) { resting_ = enabled; }
    /// The view holds still: the renderer lets go what only a changing view needs.
    void letGoWhileResting() { renderer_.letGoWhileResting(); }
    /// The next frame is drawn in full whatever it looks like (a screenshot needs the back
    /// buffer filled, a window uncovered needs its picture back).
    void drawNextInFull() { drawnValid_ = false; }

    /// True: each stage (and each of the renderer's passes) waits for the GL and is timed,
    /// which serialises the frame; for the benchmark's breakdown only.
    void setTiming(bool enabled);
    const Timing& timing() const { return timing_; }
    /// False: the scene straight into the window's framebuffer, as it was drawn before the
    /// offscreen target (for the benchmark's comparison). True by default.
    void setOffscreen(bool enabled) { useTarget_ = enabled; }
    /// True (the default): the sky layers are kept between frames and drawn again only when
    /// they would look different (Renderer::setSkyCache); false, for the benchmark's
    /// comparison, draws them every frame as a turning camera does.
    void setSkyCache(bool enabled) { skyCache_ = enabled; }
    /// Pixels the scene is drawn at per pixel of the window, 1 by default. Below 1 the scene
    /// goes into an offscreen target that much smaller and is scaled up onto the window,
    /// under the interface at the window's own resolution: a high-density screen's fill
    /// rate spent on the 3D view where the eye sees least of it, with sharp text.
    void setSceneScale(float scale);
    float sceneScale() const { return sceneScale_; }
    /// Whether the last frame's scene went through the offscreen target.
    bool offscreen() const { return offscreen_; }

    Renderer& renderer() { return renderer_; }
    UiRenderer& interfaceRenderer() { return interface_; }

private:
    void drawScene(const Scene& scene, Camera& camera, glm::ivec2 size, float dtSeconds);

    Renderer renderer_;
    UiRenderer interface_;
    Framebuffer target_;
    bool targetFailed_ = false;
    Upscaler upscaler_;
    bool upscalerReady_ = false;
#ifdef __EMSCRIPTEN__
    // WebGL has no clip control, so the target's float depth would not buy reversed depth
    // there, and the copy would cost a phone's fill rate for nothing: only a scene drawn
    // at a lower resolution (setSceneScale) goes through a target.
    bool useTarget_ = false;
#else
    bool useTarget_ = true;
#endif
    bool offscreen_ = false;
    bool skyCache_ = true;
    float sceneScale_ = 1.0f;
    bool timing_on_ = false;
    Timing timing_;
    // Resting views: what the last drawn frame showed.
    bool resting_ = false;
    bool drawnValid_ = false;  ///< the two below describe the window's current picture
    bool drawnWithCamera_ = false;
    glm::ivec2 drawnSize_{0, 0};
    ViewSignature drawnScene_;
    uint64_t drawnInterface_ = 0;
    RenderLists lists_;
};
