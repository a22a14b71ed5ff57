#pragma once
// The simulator scene on a stepped clock, aimed at one body and drawn offscreen, or into a
// visible window the way the desktop program draws it: what the screenshot command, the render
// tests and the frame-rate benchmarks share.

#include "app/assembly/SurfaceBuilder.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/GlContext.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/DataFolders.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/PreferenceStore.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/window/GlfwWindow.h"

#include <glm/vec3.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class Camera;
class DesktopFrame;
class GameObject;

class SimulatorView {
public:
    struct Options {
        int width = 1280;              ///< pixels
        int height = 720;              ///< pixels
        std::string target = "Earth";  ///< scene name of the body looked at
        double distanceRadii = 2.5;    ///< camera distance from the body's centre, its radii
        DateTime date;                 ///< real UTC time of the first frame
        /// Angle above the reference plane, radians (the program opens 45° above it).
        float altitude = 0.7853982f;
        float azimuth = 0;  ///< radians, from +x towards +z
        /// Puts the camera on the lit side of a planet or moon, as an arrival does (both angles
        /// are then ignored); a star or barycentre keeps them.
        bool faceTheLight = false;
        /// The real satellites fly (the "Real satellites around Earth" setting on).
        bool realSatellites = false;
        /// Where Earth's day and night maps are looked for (earth.jpg, night.jpg).
        std::filesystem::path earthMapFolder = SurfaceBuilder::EarthMapFolder;
        /// True: a visible window of that size, drawn by DesktopFrame (the scene and the
        /// interface) and swapped every frame, as the desktop program shows it.
        bool window = false;
        /// Without the offscreen target: the scene straight into a window multisampled
        /// this many times, as the desktop program drew it before (benchmark comparison).
        int directWindowSamples = 0;
    };
    /// Why open failed, so callers can tell a user's mistake from a missing display.
    enum class Failure : int { None = 0, BadRequest = 1, NoGraphics = 2, NoUniverse = 3 };

    /// Opens a GL context, builds the scene, runs its first frame and aims the camera.
    /// None with the failure and a message (unknown target, no GL, unreadable catalogue).
    static std::unique_ptr<SimulatorView> open(const Options& options, Failure* failure,
                                               std::string* error);
    ~SimulatorView();

    /// Runs one frame of the scene (the clock moves by 1/60 s) and draws it offscreen, or in
    /// the window and swaps.
    void frame();
    /// The last drawn frame (offscreen views only).
    RgbaImage capture() const;
    /// The window's frame drawer; null for an offscreen view.
    DesktopFrame* desktop() { return desktop_.get(); }
    /// How long the last frame's swap took (window views).
    double lastSwapMilliseconds() const { return swapMilliseconds_; }
    /// Keeps this direction (world) at the top of the picture in the frames that follow, as
    /// a camera held level with a launch pad's horizon; none: the camera's own up.
    void holdUp(std::optional<glm::vec3> up) { up_ = up; }

    Scene& scene() { return *scene_; }
    Camera& camera() { return *camera_; }
    Renderer& renderer();
    GameObject* target() const { return target_; }

private:
    SimulatorView() = default;

    // The GL's owners first: they go last, after every GL object.
    std::unique_ptr<GlContext> context_;
    std::unique_ptr<GlfwWindow> window_;
    std::unique_ptr<DesktopFrame> desktop_;
    double swapMilliseconds_ = 0;
    Renderer renderer_;
    Framebuffer framebuffer_;
    std::unique_ptr<SteppedClock> clock_;
    InputSnapshot input_;
    PreferenceStore preferences_;
    std::unique_ptr<Resources> resources_;
    Random random_;
    DataFolders folders_;
    std::unique_ptr<Scene> scene_;
    Camera* camera_ = nullptr;
    GameObject* target_ = nullptr;
    std::optional<glm::vec3> up_;
};
