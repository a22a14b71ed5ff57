#pragma once
// An offscreen colour + depth target of a fixed size, read back as RGBA pixels or copied onto
// the window.

#include <cstdint>
#include <string>
#include <vector>

class Framebuffer {
public:
    Framebuffer() = default;
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    /// How depth is stored: floats (the renderer's reversed depth needs them) or 24-bit
    /// fixed point (what a window usually has; the renderer then writes logarithmic depth).
    enum class Depth : int { Float32 = 0, Fixed24 = 1 };
    /// (Re)creates the target; false with a message when the driver refuses the size.
    /// With samples > 1 the target is multisampled and present() resolves it.
    bool create(int width, int height, std::string* error, Depth depth = Depth::Float32,
                int samples = 0);
    void bind() const;
    /// Back to the window's own framebuffer.
    static void unbind();
    /// Copies the picture onto the window's framebuffer (the same size), resolving samples.
    void present() const;
    int width() const { return width_; }
    int samples() const { return samples_; }
    int height() const { return height_; }
    /// RGBA, 4 bytes a pixel, rows from the top of the image down.
    std::vector<uint8_t> readPixels() const;

private:
    void release();
    unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
};
