/*
 * Opens a window through GLFW and turns its events into each frame's input snapshot. The callbacks
 * find their object through the window's user pointer. Keys and typed characters go into a queue
 * that outlives the call, while mouse buttons, wheel and cursor crossings are written straight
 * into the snapshot, which is reachable only while pollEvents runs. pollEvents then delivers the
 * queue and, on the desktop, reads sizes, cursor and the close flag directly. A count shared by
 * all windows decides when GLFW starts and stops.
 */
#include "GlfwWindow.h"

#include "SoftwareRasterizer.h"

#include "platform/gl/GlApi.h"
// The GL header must come first: it replaces the one GLFW would otherwise pull in.
#include <GLFW/glfw3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Windows now open: open() starts GLFW when this is 0, and the destructor that brings it back to 0
// stops GLFW.
int liveWindows = 0;

// GLFW's codes for letters, digits and function keys each run without gaps, so an offset gives the
// name: GLFW_KEY_F5 is four past F1, hence "f5". A key not listed gives an empty name, which onKey
// drops.
KeyName keyName(int key) {
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return std::string(1, char('a' + key - GLFW_KEY_A));
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) return std::string(1, char('0' + key - GLFW_KEY_0));
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12) return "f" + std::to_string(key - GLFW_KEY_F1 + 1);
    switch (key) {
        case GLFW_KEY_SPACE: return "space";
        case GLFW_KEY_ESCAPE: return "escape";
        case GLFW_KEY_ENTER: return "enter";
        case GLFW_KEY_KP_ENTER: return "enter";
        case GLFW_KEY_TAB: return "tab";
        case GLFW_KEY_BACKSPACE: return "backspace";
        case GLFW_KEY_LEFT: return "left";
        case GLFW_KEY_RIGHT: return "right";
        case GLFW_KEY_UP: return "up";
        case GLFW_KEY_DOWN: return "down";
        case GLFW_KEY_PAGE_UP: return "pageup";
        case GLFW_KEY_PAGE_DOWN: return "pagedown";
        case GLFW_KEY_HOME: return "home";
        case GLFW_KEY_END: return "end";
        case GLFW_KEY_EQUAL: return "plus";
        case GLFW_KEY_KP_ADD: return "plus";
        case GLFW_KEY_MINUS: return "minus";
        case GLFW_KEY_KP_SUBTRACT: return "minus";
        case GLFW_KEY_COMMA: return "comma";
        case GLFW_KEY_PERIOD: return "period";
        case GLFW_KEY_SLASH: return "slash";
        case GLFW_KEY_LEFT_SHIFT: return "lshift";
        case GLFW_KEY_RIGHT_SHIFT: return "rshift";
        case GLFW_KEY_LEFT_CONTROL: return "lctrl";
        case GLFW_KEY_RIGHT_CONTROL: return "rctrl";
        default: return {};
    }
}

// Null until open() has set the user pointer, so each callback tests the result.
GlfwWindow* self(GLFWwindow* w) { return static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w)); }

}  // namespace

std::unique_ptr<GlfwWindow> GlfwWindow::open(const Options& options, std::string* error) {
    glfwSetErrorCallback([](int code, const char* text) {
        std::fprintf(stderr, "GLFW error %d: %s\n", code, text);
    });
    SoftwareRasterizer::preferCheapFiltering();
    if (liveWindows == 0 && !glfwInit()) {
        if (error) *error = "cannot start the window system (is a display available? set DISPLAY or run under Xvfb)";
        return nullptr;
    }
    // Hints stay set for later windows, so the ones taken from the options are written on every
    // call, even at their defaults.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    // macOS gives a core context of this version only when it is forward compatible.
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, options.samples);
#ifdef __EMSCRIPTEN__
    // An opaque canvas: the page's compositor copies it over the page without blending, and
    // no stencil buffer, which nothing draws with.
    glfwWindowHint(GLFW_ALPHA_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
#endif

    GLFWwindow* w = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    if (!w) {
        // Undoes the glfwInit above, so the next open() starts afresh. With another window alive
        // it must not run, since glfwTerminate destroys every window.
        if (liveWindows == 0) glfwTerminate();
        if (error) *error = "cannot create a window with an OpenGL 3.3 core context";
        return nullptr;
    }
    ++liveWindows;
    std::unique_ptr<GlfwWindow> window(new GlfwWindow());
    window->window_ = w;
    // The raw pointer stays right when the unique_ptr is moved, because the object itself keeps
    // its address.
    glfwSetWindowUserPointer(w, window.get());
    glfwMakeContextCurrent(w);
    // The swap interval belongs to the current context, so this must follow
    // glfwMakeContextCurrent.
    glfwSwapInterval(options.vsync ? 1 : 0);
    glfwSetKeyCallback(w, &GlfwWindow::onKey);
#ifndef __EMSCRIPTEN__
    // In a page the pointer, touches, wheel and typed text come from the page itself
    // (BrowserInput): GLFW's layer there turns touches into position-less mouse presses.
    glfwSetCharCallback(w, &GlfwWindow::onChar);
    glfwSetMouseButtonCallback(w, &GlfwWindow::onMouseButton);
    glfwSetScrollCallback(w, &GlfwWindow::onScroll);
    glfwSetCursorEnterCallback(w, &GlfwWindow::onCursorEnter);
    glfwSetWindowRefreshCallback(w, &GlfwWindow::onRefresh);
#endif
    return window;
}

GlfwWindow::~GlfwWindow() {
    if (window_) {
        glfwDestroyWindow(window_);
        if (--liveWindows == 0) glfwTerminate();
    }
}

// The snapshot's edges are cleared before any callback can write to it, and queued keys are
// delivered after the events, so keys that arrive in this call can still count for this frame.
void GlfwWindow::pollEvents(InputSnapshot& input, double waitSeconds) {
    input.beginFrame();
    pending_ = &input;
#ifndef __EMSCRIPTEN__
    // Keys still waiting from an earlier frame are input enough: no sleep for more.
    if (waitSeconds > 0 && keys_.empty())
        glfwWaitEventsTimeout(waitSeconds);
    else
        glfwPollEvents();
#else
    // A page delivers keys between frames, not inside this call: they wait in the queue.
    (void)waitSeconds;
    glfwPollEvents();
#endif
    // GLFW dispatches events for all windows at once, so another window's poll can run this one's
    // callbacks. With no snapshot set, mouse events are then dropped, while keys still wait in the
    // queue.
    pending_ = nullptr;
    keys_.deliver(input);
#ifdef __EMSCRIPTEN__
    // The canvas's own size in pixels; the page fills in the pointer and touches.
    input.screenWidth = width();
    input.screenHeight = height();
    return;
#endif

    int fbw = 0, fbh = 0, ww = 0, wh = 0;
    glfwGetFramebufferSize(window_, &fbw, &fbh);
    glfwGetWindowSize(window_, &ww, &wh);
    input.screenWidth = fbw;
    input.screenHeight = fbh;
    // A framebuffer 2560 wide in a window 1280 wide gives 2. The ratio never falls below 1, and a
    // window of zero width gives 1 instead of a division by zero.
    input.pixelRatio = ww > 0 ? std::max(float(fbw) / float(ww), 1.0f) : 1.0f;
    double mx = 0, my = 0;
    glfwGetCursorPos(window_, &mx, &my);
    // Cursor positions come in window coordinates from the top; the program works in
    // framebuffer pixels from the bottom, like touches.
    const double sx = ww > 0 ? double(fbw) / ww : 1.0;
    const double sy = wh > 0 ? double(fbh) / wh : 1.0;
    // With a 1280x720 window and a 2560x1440 framebuffer, a cursor at (100, 50) becomes (200,
    // 1340).
    input.mousePosition = glm::vec2(float(mx * sx), float(fbh - my * sy));
    input.quitRequested = glfwWindowShouldClose(window_) != 0;
}

// GLFW's repeat action matches neither branch, so a key held down enters the queue once. The
// snapshot isn't needed here, which lets keys arrive between polls.
void GlfwWindow::onKey(GLFWwindow* w, int key, int, int action, int) {
    GlfwWindow* me = self(w);
    if (!me) return;
    const KeyName name = keyName(key);
    if (name.empty()) return;
    if (action == GLFW_PRESS)
        me->keys_.press(name);
    else if (action == GLFW_RELEASE)
        me->keys_.release(name);
}

// Characters share the queue with the keys, which keeps typing and key presses in the order they
// came.
void GlfwWindow::onChar(GLFWwindow* w, unsigned int cp) {
    if (GlfwWindow* me = self(w)) me->keys_.typeCodePoint(cp);
}

// Buttons past the third are ignored. A press and release within one poll leave both the down and
// up edges set and held false, so a quick click isn't lost.
void GlfwWindow::onMouseButton(GLFWwindow* w, int button, int action, int) {
    GlfwWindow* me = self(w);
    if (!me || !me->pending_ || button < 0 || button > 2) return;
    InputSnapshot& in = *me->pending_;
    // GLFW numbers the middle button 2 and the right one 1, as we do.
    if (action == GLFW_PRESS) {
        in.mouseDown[button] = true;
        in.mouseHeld[button] = true;
    } else if (action == GLFW_RELEASE) {
        in.mouseUp[button] = true;
        in.mouseHeld[button] = false;
    }
}

void GlfwWindow::onScroll(GLFWwindow* w, double dx, double dy) {
    GlfwWindow* me = self(w);
    if (!me || !me->pending_) return;
    // Adds up, since one poll may bring several wheel events.
    me->pending_->scroll += glm::vec2(float(dx), float(dy));
}

void GlfwWindow::onCursorEnter(GLFWwindow* w, int entered) {
    GlfwWindow* me = self(w);
    if (!me || !me->pending_) return;
    me->pending_->mousePresent = entered != 0;
}

void GlfwWindow::onRefresh(GLFWwindow* w) {
    if (GlfwWindow* me = self(w)) me->redrawRequested_ = true;
}

// Reading clears the flag, so several refreshes between two calls count as one.
bool GlfwWindow::takeRedrawRequest() {
    const bool requested = redrawRequested_;
    redrawRequested_ = false;
    return requested;
}

void GlfwWindow::clear(const glm::vec4& c) {
    // glClear ignores the viewport; it is set here for the drawing that follows, at the size the
    // window has now.
    glViewport(0, 0, width(), height());
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlfwWindow::makeCurrent() { glfwMakeContextCurrent(window_); }

void GlfwWindow::swapBuffers() { glfwSwapBuffers(window_); }

bool GlfwWindow::shouldClose() const { return glfwWindowShouldClose(window_) != 0; }

void GlfwWindow::setTitle(const std::string& title) { glfwSetWindowTitle(window_, title.c_str()); }

// Asked afresh on each call, so a resize shows at once.
int GlfwWindow::width() const {
    int w = 0, h = 0;
#ifdef __EMSCRIPTEN__
    emscripten_get_canvas_element_size("#canvas", &w, &h);
#else
    glfwGetFramebufferSize(window_, &w, &h);
#endif
    return w;
}

int GlfwWindow::height() const {
    int w = 0, h = 0;
#ifdef __EMSCRIPTEN__
    emscripten_get_canvas_element_size("#canvas", &w, &h);
#else
    glfwGetFramebufferSize(window_, &w, &h);
#endif
    return h;
}

// glGetString returns null when no context is current; each missing part then reads "?".
std::string GlfwWindow::glVersion() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}
