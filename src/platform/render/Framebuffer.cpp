/*
 * Builds an offscreen colour and depth target from GL objects and passes its picture on to the
 * window, to another framebuffer or to memory. create() keeps colour in a texture or a
 * renderbuffer and records which, because release() must delete the name with the matching call.
 * The size it records then drives the viewport, the copies and the reads. The GL context that made
 * the objects has to be current for all of this, the destructor included.
 */
#include "platform/render/Framebuffer.h"

#include "platform/gl/GlApi.h"

#include <cstring>

Framebuffer::~Framebuffer() {
    release();
}

// Zeroing the names turns a second call into a no-op, so create() can start with it and the
// destructor can follow a failed create().
void Framebuffer::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_ && colourIsTexture_) glDeleteTextures(1, &colour_);
    if (colour_ && !colourIsTexture_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = colour_ = depth_ = 0;
}

bool Framebuffer::create(int width, int height, std::string* error, Depth depth, int samples,
                         Colour colour) {
    release();
    GLint maxSize = 0;
    // Depth is a renderbuffer whatever colour was asked for, so this limit applies to every
    // target.
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width < 1 || height < 1 || width > maxSize || height > maxSize) {
        if (error)
            *error = "image size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is outside 1.." + std::to_string(maxSize) + " pixels";
        return false;
    }
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // A count of 1 or less becomes 0, and a texture is single-sampled whatever was asked: 4
    // samples stay 4 with Rgba but become 0 with Texture.
    samples = samples > 1 && colour != Colour::Texture ? samples : 0;
    colourKind_ = colour;
#ifndef __EMSCRIPTEN__
    // Bgra with 4 samples is no texture: it falls through to the GL_RGBA8 renderbuffer below,
    // while colourKind_ still says Bgra.
    colourIsTexture_ = (colour == Colour::Bgra && samples == 0) || colour == Colour::Texture;
#else
    colourIsTexture_ = colour == Colour::Texture;
#endif
    if (colour == Colour::Texture) {
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // GL's default minifying filter reads mipmaps. Only level 0 exists here, so without this
        // line the texture would be incomplete and a shader could not read the picture.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    } else if (colourIsTexture_) {
#ifndef __EMSCRIPTEN__
        // An unsized format with the pixels' order given lets the driver store them in that
        // order; a sized GL_RGBA8 is stored as RGBA.
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
#endif
    } else {
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        // A count of 0 gives plain single-sampled storage, so one call serves both cases. Depth
        // below takes the same count, since a framebuffer whose attachments differ in samples is
        // incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    }
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Float depth: the renderer's reversed depth keeps its precision only in a float buffer.
    glRenderbufferStorageMultisample(
        GL_RENDERBUFFER, samples,
        depth == Depth::Float32 ? GL_DEPTH_COMPONENT32F : GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // The status is that of the bound framebuffer, so it is read before the window's is bound
    // again.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        release();
        if (error) *error = "the offscreen framebuffer is incomplete";
        return false;
    }
    width_ = width;
    height_ = height;
    samples_ = samples;
    return true;
}

void Framebuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The viewport is not part of a framebuffer, so it is set with each bind; unbind() leaves it
    // at this target's size.
    glViewport(0, 0, width_, height_);
}

void Framebuffer::present(bool upsideDown) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A window's rows run from the top down in memory, a target's from the bottom up, so a
    // copy of a picture drawn the right way up turns every row over and the driver draws it
    // pixel by pixel; a picture drawn upside down is copied row for row.
    const int y0 = upsideDown ? height_ : 0, y1 = upsideDown ? 0 : height_;
    // With a height of 600, upsideDown reads rows 600 down to 0 into 0 up to 600, which mirrors
    // the picture; otherwise both ranges run 0 to 600.
    glBlitFramebuffer(0, y0, width_, y1, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Framebuffer::copyTo(unsigned into) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
    // GL copies depth only with GL_NEAREST and between equal depth formats; a mismatch fails the
    // whole call, colour included.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, into);
}

void Framebuffer::unbind() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// glReadPixels refuses a multisampled framebuffer, so this needs a target made without samples.
std::vector<uint8_t> Framebuffer::readPixels() const {
    // Widening the first factor makes the whole product std::size_t: 30000 x 30000 x 4 is 3.6
    // billion, past a 32-bit int.
    std::vector<uint8_t> bottomUp(std::size_t(width_) * height_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads from the bottom row up; images are stored top row first.
    std::vector<uint8_t> out(bottomUp.size());
    const std::size_t row = std::size_t(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::memcpy(&out[std::size_t(y) * row], &bottomUp[std::size_t(height_ - 1 - y) * row], row);
    return out;
}
