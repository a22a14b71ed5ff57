#pragma once
// Draws Dear ImGui's draw data with OpenGL 3.3 core (or OpenGL ES 3.0): one shader, one
// vertex array, textures by ImTextureID. It leaves GL's defaults behind for the state it
// changes (it never reads GL's state back), so it can run after the scene's own drawing in the
// same frame and before the next frame's.

#include "platform/render/ShaderProgram.h"

#include <cstdint>
#include <string>

struct ImDrawData;

class UiGlBackend {
public:
    UiGlBackend() = default;
    ~UiGlBackend();
    UiGlBackend(const UiGlBackend&) = delete;
    UiGlBackend& operator=(const UiGlBackend&) = delete;

    /// Compiles the shader and makes the buffers; needs a current GL context. False, with a
    /// message, when the shader does not build.
    bool init(std::string* error);
    bool ready() const { return program_.id() != 0; }

    /// An RGBA8 texture of width × height pixels (rows top first); 0 on failure.
    static unsigned createTexture(const unsigned char* rgba, int width, int height);
    static void deleteTexture(unsigned texture);

    /// Draws into the current framebuffer, whose size is given in pixels.
    void render(const ImDrawData& data, int framebufferWidth, int framebufferHeight);

private:
    ShaderProgram program_;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ebo_ = 0;
    int projectionLocation_ = -1;
    int textureLocation_ = -1;
};
