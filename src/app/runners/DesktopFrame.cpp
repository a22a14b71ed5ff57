#ifdef ASTROLABE_HAS_WINDOW
#include "app/runners/DesktopFrame.h"

#include "platform/scene/Camera.h"

#include "platform/gl/GlApi.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace {

// The colour behind everything when no camera draws the scene (the loading screen).
constexpr float Backdrop[4] = {0.0f, 0.0f, 0.02f, 1.0f};

#ifdef __EMSCRIPTEN__
// Without clip control float depth buys nothing: the target takes the window's kind, and the
// renderer its logarithmic depth, as it does drawing straight into the canvas.
constexpr Framebuffer::Depth TargetDepth = Framebuffer::Depth::Fixed24;
#else
constexpr Framebuffer::Depth TargetDepth = Framebuffer::Depth::Float32;
#endif

class Stopwatch {
public:
    explicit Stopwatch(bool on) : on_(on) {
        if (on_) {
            Renderer::waitForGl();
            start_ = std::chrono::steady_clock::now();
            cpuStart_ = std::clock();
        }
    }
    /// Milliseconds since the start or the last lap, GL work included, and the process's
    /// CPU time in them (all threads) in `cpu`; 0 when off.
    double lap(double* cpu) {
        if (!on_) return 0;
        Renderer::waitForGl();
        const auto now = std::chrono::steady_clock::now();
        const std::clock_t cpuNow = std::clock();
        const double ms = std::chrono::duration<double, std::milli>(now - start_).count();
        *cpu = double(cpuNow - cpuStart_) * 1000.0 / CLOCKS_PER_SEC;
        start_ = now;
        cpuStart_ = cpuNow;
        return ms;
    }

private:
    bool on_;
    std::chrono::steady_clock::time_point start_;
    std::clock_t cpuStart_ = 0;
};

}  // namespace

bool DesktopFrame::init(Resources* resources, std::string* error, std::vector<std::string>* notes,
                        ShaderProgram::Dialect dialect) {
    if (!renderer_.init(resources, error, dialect)) return false;
    if (notes && !renderer_.warning().empty()) notes->push_back(renderer_.warning());
    if (!interface_.init(resources, error)) return false;
    // Without it a scene scale below 1 is not taken: the scene is drawn at full size.
    std::string why;
    upscalerReady_ = upscaler_.init(dialect, &why);
    if (notes)
        for (const std::string& note : interface_.messages()) notes->push_back(note);
    return true;
}

void DesktopFrame::setTiming(bool enabled) {
    timing_on_ = enabled;
    renderer_.setPassTiming(enabled);
}

void DesktopFrame::setSceneScale(float scale) {
    scale = scale > 0.0f && scale < 1.0f ? scale : 1.0f;
    if (scale == sceneScale_) return;
    sceneScale_ = scale;
    drawnValid_ = false;
}

void DesktopFrame::drawScene(const Scene& scene, Camera& camera, glm::ivec2 size,
                             float dtSeconds) {
    Stopwatch watch(timing_on_);
    const bool scaled = sceneScale_ < 1.0f && upscalerReady_;
    const glm::ivec2 drawn =
        scaled ? glm::ivec2(std::max(1, int(std::lround(float(size.x) * sceneScale_))),
                            std::max(1, int(std::lround(float(size.y) * sceneScale_))))
               : size;
    const bool wanted = useTarget_ || scaled;
    // A scaled scene is read through a filtered texture; one of the window's size is copied.
    const Framebuffer::Colour colour =
        scaled ? Framebuffer::Colour::Texture : Framebuffer::Colour::Bgra;
    if (wanted && !targetFailed_ && (target_.width() != drawn.x || target_.height() != drawn.y ||
                                       target_.colour() != colour)) {
        std::string why;
        targetFailed_ = !target_.create(drawn.x, drawn.y, &why, TargetDepth, 0, colour);
    }
    offscreen_ = wanted && !targetFailed_;
    if (!offscreen_) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (offscreen_) target_.bind();
    // Drawn top row first into a target copied as it is, the copy moves whole rows; a
    // scaled scene is read through a texture instead, and keeps no sky of its own.
    renderer_.setUpsideDown(offscreen_ && !scaled);
    renderer_.setSkyCache(offscreen_ && skyCache_ && !scaled);
    renderer_.setTargetScale(offscreen_ && scaled ? sceneScale_ : 1.0f);
    renderer_.render(scene, camera, size.x, size.y, dtSeconds);
    timing_.scene = watch.lap(&timing_.sceneCpu);

}

DesktopFrame::Drawn DesktopFrame::draw(const Scene& scene, Camera* camera, glm::ivec2 size,
                                       float dtSeconds) {
    timing_ = {};
    const bool withCamera = camera && size.x > 0 && size.y > 0;
    const uint64_t interface = interface_.prepare(scene, size);
    ViewSignature view;
    if (withCamera && resting_) {
        lists_.collect(scene);
        view = ViewSignature::of(lists_, *camera, size);
    }
    // The scene stands as last drawn: the same size, the same camera or none, nothing in
    // it moved by half a pixel and no particle still in flight.
    const bool sameScene = resting_ && drawnValid_ && size == drawnSize_ &&
                           withCamera == drawnWithCamera_ &&
                           (!withCamera || (renderer_.stats().liveParticles == 0 &&
                                            view.looksLike(drawnScene_)));
    if (sameScene && interface == drawnInterface_) return Drawn::Nothing;

    Drawn drawn = Drawn::Everything;
    Stopwatch watch(timing_on_);
    if (withCamera) {
        // Without the offscreen target the scene has to be drawn again under any change.
        if (sameScene && offscreen_) {
            glViewport(0, 0, size.x, size.y);
            drawn = Drawn::Interface;
        } else {
            drawScene(scene, *camera, size, dtSeconds);
            double ignored = 0;
            watch.lap(&ignored);
        }
        if (offscreen_ && target_.colourTexture())
            upscaler_.draw(target_.colourTexture(), size.x, size.y);
        else if (offscreen_)
            target_.present(renderer_.upsideDown());
        timing_.present = watch.lap(&timing_.presentCpu);
    } else {
        offscreen_ = false;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        glClearColor(Backdrop[0], Backdrop[1], Backdrop[2], Backdrop[3]);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        timing_.present = watch.lap(&timing_.presentCpu);
    }
    interface_.render();
    timing_.interface = watch.lap(&timing_.interfaceCpu);
    drawnValid_ = true;
    drawnSize_ = size;
    drawnWithCamera_ = withCamera;
    if (drawn == Drawn::Everything) drawnScene_ = std::move(view);
    drawnInterface_ = interface;
    return drawn;
}
#endif
