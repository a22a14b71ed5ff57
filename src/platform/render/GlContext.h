#pragma once
// An OpenGL 3.3 core context for drawing offscreen: an invisible GLFW window when a display
// exists, otherwise an EGL context with no surface (machines with no X server at all).

#include <memory>
#include <string>

class GlfwWindow;

class GlContext {
public:
    enum class Kind : int { HiddenWindow = 0, EglSurfaceless = 1 };

    /// A current context; none with the reasons of every attempt when nothing works.
    static std::unique_ptr<GlContext> createOffscreen(std::string* error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    Kind kind() const { return kind_; }
    /// Current again on this thread: opening and closing another window leaves none current.
    void makeCurrent();
    /// "4.5 (Core Profile) Mesa … / llvmpipe …" for logs.
    std::string description() const;

private:
    GlContext() = default;
    static std::unique_ptr<GlContext> createEgl(std::string* error);

    Kind kind_ = Kind::HiddenWindow;
    std::unique_ptr<GlfwWindow> window_;
    void* eglDisplay_ = nullptr;
    void* eglContext_ = nullptr;
};
