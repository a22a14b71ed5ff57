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
    /// How colour is stored. Bgra is the order windows keep their pixels in on the desktop,
    /// so present() can copy the rows as they are instead of converting each pixel (under the
    /// software rasterizer a straight copy is a twentieth of a drawn one). The web's GL has
    /// no such storage and keeps Rgba.
    /// Texture: an RGBA texture that a shader reads, filtered (colourTexture()), on every GL.
    enum class Colour : int { Rgba = 0, Bgra = 1, Texture = 2 };
    /// (Re)creates the target; false with a message when the driver refuses the size.
    /// With samples > 1 the target is multisampled and present() resolves it (its colour is
    /// then Rgba whatever was asked).
    bool create(int width, int height, std::string* error, Depth depth = Depth::Float32,
                int samples = 0, Colour colour = Colour::Rgba);
    void bind() const;
    /// Back to the window's own framebuffer.
    static void unbind();
    /// Copies the picture onto the window's framebuffer (the same size), resolving samples.
    /// upsideDown: the picture was drawn with its top row first (Renderer::setUpsideDown),
    /// the way a window stores its rows, and is turned the right way up by the copy; with
    /// Bgra colour the copy is then a plain copy of memory.
    void present(bool upsideDown = false) const;
    /// Copies colour and depth into another framebuffer of the same size and formats (`into`:
    /// its GL name), row for row; it stays bound for drawing afterwards.
    void copyTo(unsigned into) const;
    /// The colour texture, for a target made with Colour::Texture; else 0.
    unsigned colourTexture() const { return colourKind_ == Colour::Texture ? colour_ : 0; }
    /// How colour was asked to be stored at the last create().
    Colour colour() const { return colourKind_; }
    int width() const { return width_; }
    int samples() const { return samples_; }
    int height() const { return height_; }
    /// RGBA, 4 bytes a pixel, rows from the top of the image down.
    std::vector<uint8_t> readPixels() const;

private:
    void release();
    unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
    bool colourIsTexture_ = false;
    Colour colourKind_ = Colour::Rgba;
    int width_ = 0, height_ = 0, samples_ = 0;
};
