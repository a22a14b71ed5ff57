#pragma once
// The interactive program as a frame at a time: start() opens the window, the services and
// the loading scene; each frame() runs one frame of the loading scene or of the simulator.
// The desktop calls frame() in a loop; the browser, which owns the loop, calls it from its
// animation-frame callback. What differs between the two comes in through Hooks.

#include "platform/runtime/DataFolders.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/RealTimeClock.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

class DesktopFrame;
class GlfwWindow;
class LoadingScreen;
class PreferenceStore;
class Scene;

class AppSession {
public:
    struct Hooks {
        /// Where the preferences live; the config folder's preferences.json when empty.
        std::filesystem::path preferencesFile;
        /// Runs after the window's events are gathered and before the frame reads them:
        /// the browser adds its touches, text and back gesture here.
        std::function<void(InputSnapshot&)> gatherInput;
        /// A screenshot has been written to this file (the browser offers it as a download).
        std::function<void(const std::filesystem::path&)> screenshotWritten;
        /// Opens a web link; the system browser through xdg-open when empty.
        std::function<bool(const std::string& url)> openUrl;
        /// The loading scene's progress, 0 to 1, and what it does next, in words, once a
        /// frame while it loads.
        std::function<void(float, const std::string&)> loadingProgress;
    };

    AppSession();
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    /// Opens everything; false, with the reason on err, when the window or the renderer
    /// cannot be had.
    bool start(std::ostream& err, Hooks hooks = {});
    /// One frame. False when the program is over: the window was closed, Quit was chosen
    /// or the load failed (then exitCode() is 1).
    bool frame();
    int exitCode() const { return exitCode_; }
    /// The last frame showed nothing new (the view rests): the next one waits for input or
    /// for a short while before it looks again, instead of being paced.
    bool resting() const { return resting_; }
    /// How long a resting view waits for input before it looks again, seconds: short enough
    /// that a clock or a message that changes the picture shows without a visible delay.
    static constexpr double RestingWait = 1.0 / 20.0;

    /// The simulator scene, once loaded; none while the loading scene runs.
    Scene* simulator() const { return simulator_.get(); }
    PreferenceStore& preferences();
    /// This frame's input (after the hooks added theirs).
    const InputSnapshot& input() const { return input_; }
    /// What draws the frames (the scene's passes and the interface); its timing switch.
    DesktopFrame& drawing();

private:
    bool loadingFrame();
    bool simulatorFrame();

    struct Parts;
    std::unique_ptr<Parts> p_;
    std::ostream* err_ = nullptr;
    Hooks hooks_;
    SystemClock clock_;
    InputSnapshot input_;
    DataFolders folders_;
    std::unique_ptr<Scene> loading_;
    LoadingScreen* loadingScreen_ = nullptr;
    std::unique_ptr<Scene> simulator_;
    int64_t lastFrameTicks_ = 0;
    long lastTitleSecond_ = -1;
    int exitCode_ = 0;
    bool resting_ = false;
    // Freed memory goes back to the system at most this often, seconds.
    static constexpr int64_t GiveBackSeconds = 1;
    /// The file name's start of the library that holds the GL driver's shader compiler.
    static constexpr const char* ShaderCompilerLibrary = "libLLVM";
    int64_t lastGiveBackTicks_ = 0;
    // The shader compiler's code is let go at most this often while the view moves, seconds.
    static constexpr int64_t CodeLetGoSeconds = 2;
    int64_t lastCodeLetGoTicks_ = 0;
    void letGoOfCompilerCode(int64_t now);
    bool sceneDrawnSinceRest_ = false;
};
