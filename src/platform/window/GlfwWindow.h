#pragma once
// A desktop window with an OpenGL 3.3 core context, and the source of each frame's input.

#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/KeyEventQueue.h"

#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct GLFWwindow;

class GlfwWindow {
public:
    struct Options {
        int width = 1280;  ///< pixels
        int height = 720;  ///< pixels
        std::string title = "Astrolabe";
        bool visible = true;  ///< false: an offscreen context (screenshots, tests)
        bool vsync = true;
        /// Multisampling of the window's own framebuffer. The scene is drawn offscreen and
        /// copied in (see DesktopFrame), so the window needs none.
        int samples = 0;
    };

    /// Opens the window; none with a message (no display, no GL 3.3) on failure.
    static std::unique_ptr<GlfwWindow> open(const Options& options, std::string* error);
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    /// Starts a frame's input: clears last frame's edges, then gathers the pending events.
    /// With a wait (seconds) and nothing pending, sleeps until an event comes or the wait is
    /// over: a view at rest costs no core while it waits for the user.
    void pollEvents(InputSnapshot& input, double waitSeconds = 0);
    /// True once after the window system asked for the picture again (the window was
    /// uncovered or restored); the next frame must be drawn even if nothing changed.
    bool takeRedrawRequest();
    void clear(const glm::vec4& colour);
    void swapBuffers();
    /// Makes this window's context the thread's current one again (after another window's).
    void makeCurrent();
    bool shouldClose() const;
    void setTitle(const std::string& title);
    /// Framebuffer size in pixels.
    int width() const;
    int height() const;
    /// "3.3 (Core Profile) Mesa …" and the renderer's name, for --version and logs.
    std::string glVersion() const;

private:
    GlfwWindow() = default;
    static void onKey(GLFWwindow* w, int key, int scancode, int action, int mods);
    static void onChar(GLFWwindow* w, unsigned int codepoint);
    static void onMouseButton(GLFWwindow* w, int button, int action, int mods);
    static void onScroll(GLFWwindow* w, double dx, double dy);
    static void onCursorEnter(GLFWwindow* w, int entered);
    static void onRefresh(GLFWwindow* w);

    GLFWwindow* window_ = nullptr;
    InputSnapshot* pending_ = nullptr;  ///< the snapshot being filled during pollEvents
    bool redrawRequested_ = false;
    /// The keys and typed characters in their order, a pressed key a frame (see KeyEventQueue).
    KeyEventQueue keys_;
};
