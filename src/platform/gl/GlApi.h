#pragma once
// The one place that says where GL's functions come from: libepoxy's loader on desktop
// OpenGL, the browser's WebGL2 (OpenGL ES 3.0) in the web build. Code that draws includes
// this header, never a GL header of its own, and asks the two questions below instead of
// the loader, so the same source runs on both.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace GlApi {

/// Desktop OpenGL (3.3 core or later); false on WebGL2 / OpenGL ES 3.0.
inline bool isDesktop() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

/// glClipControl is there (GL 4.5 or ARB_clip_control): depth may run 0..1, which the
/// reversed depth buffer needs. WebGL2 has no such call.
inline bool hasClipControl() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
#endif
}

}  // namespace GlApi
