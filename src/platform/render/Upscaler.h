#pragma once
// Spreads a smaller picture over the whole window, filtered between its pixels: the scene
// drawn at a lower resolution than a high-density screen's, scaled up under the interface.
// One triangle through a texture read; a software rasterizer does this several times faster
// than a scaled framebuffer blit.

#include "platform/render/ShaderProgram.h"

#include <string>

class Upscaler {
public:
    Upscaler() = default;
    ~Upscaler();
    Upscaler(const Upscaler&) = delete;
    Upscaler& operator=(const Upscaler&) = delete;

    /// Builds its shader in the current context; false with the compiler's message.
    bool init(ShaderProgram::Dialect dialect, std::string* error);
    /// Covers the window's framebuffer (width × height pixels) with the texture, opaque.
    void draw(unsigned texture, int width, int height);

private:
    ShaderProgram program_;
    unsigned vao_ = 0;
};
