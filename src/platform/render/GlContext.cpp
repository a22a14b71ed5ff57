/*
 * Gives the program an OpenGL context without showing a window. It tries a hidden window when the
 * environment names a display, then EGL with no surface at all, and reports both reasons if
 * neither works. The object owns either the window or the EGL display and context, and the later
 * calls tell the two apart by which one is set. On the EGL path there is no default framebuffer,
 * so drawing needs a framebuffer object.
 */
#include "platform/render/GlContext.h"

#include "platform/window/GlfwWindow.h"
#include "platform/window/SoftwareRasterizer.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdlib>

std::unique_ptr<GlContext> GlContext::createOffscreen(std::string* error) {
    std::string reasons;
    // With a display the hidden window is the path the desktop program also takes, so
    // screenshots and the window draw through the same driver.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display, and the hidden window is skipped.
    if ((display && *display) || (wayland && *wayland)) {
        GlfwWindow::Options options;
        options.width = 64;
        options.height = 64;
        options.visible = false;
        options.vsync = false;
        std::string why;
        if (auto window = GlfwWindow::open(options, &why)) {
            std::unique_ptr<GlContext> context(new GlContext());
            context->kind_ = Kind::HiddenWindow;
            context->window_ = std::move(window);
            return context;
        }
        // This failure is not final: the reason is kept and reaches the caller only if EGL fails
        // too.
        reasons = "hidden window: " + why + "; ";
    }
    std::string why;
    if (auto context = createEgl(&why)) return context;
    if (error) *error = reasons + "EGL without a surface: " + why;
    return nullptr;
}

std::unique_ptr<GlContext> GlContext::createEgl(std::string* error) {
    SoftwareRasterizer::preferCheapFiltering();
    EGLDisplay display = EGL_NO_DISPLAY;
    // The surfaceless platform needs no X server; plain eglGetDisplay would look for one.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // The query gives null where EGL has no client extensions, and a std::string must not be built
    // from null.
    const std::string extensions = clientExtensions ? clientExtensions : "";
    if (extensions.find("EGL_MESA_platform_surfaceless") != std::string::npos)
        display =
            eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // Also reached when the surfaceless platform was offered but gave no display.
    if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY) {
        if (error) *error = "no EGL display (try EGL_PLATFORM=surfaceless)";
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        if (error) *error = "eglInitialize failed";
        return nullptr;
    }
    // EGL creates OpenGL ES contexts unless told otherwise, so the API is bound before
    // eglCreateContext.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        eglTerminate(display);
        if (error) *error = "EGL cannot bind desktop OpenGL";
        return nullptr;
    }
    // The default surface type asks for windows, which a surfaceless display has none of.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, so the count is tested as well.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        const std::string displayExtensions = eglQueryString(display, EGL_EXTENSIONS);
        if (displayExtensions.find("EGL_KHR_no_config_context") == std::string::npos) {
            eglTerminate(display);
            if (error) *error = "no EGL configuration for OpenGL";
            return nullptr;
        }
        // No surface will be drawn to, so a context without a configuration will do where the
        // display allows one.
        config = EGL_NO_CONFIG_KHR;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        eglTerminate(display);
        if (error) *error = "EGL cannot create an OpenGL 3.3 core context";
        return nullptr;
    }
    // Drivers that insist on a surface fail here. As in the steps above, what was already made is
    // undone before returning.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        eglTerminate(display);
        if (error) *error = "EGL cannot make a context current without a surface";
        return nullptr;
    }
    // The object takes over the display and context only once every step has worked; from here its
    // destructor frees them.
    std::unique_ptr<GlContext> out(new GlContext());
    out->kind_ = Kind::EglSurfaceless;
    out->eglDisplay_ = display;
    out->eglContext_ = context;
    return out;
}

GlContext::~GlContext() {
    if (eglContext_) {
        // A context that is still current is only marked for deletion, so it is released from the
        // thread first.
        eglMakeCurrent(eglDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(eglDisplay_, eglContext_);
        eglTerminate(eglDisplay_);
    }
}

void GlContext::makeCurrent() {
    if (window_) window_->makeCurrent();
    else eglMakeCurrent(eglDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, eglContext_);
}

// Needs this context to be current: glGetString gives null without one, and each missing part then
// reads "?".
std::string GlContext::description() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " / " + (renderer ? renderer : "?");
}
