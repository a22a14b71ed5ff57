/*
 * Copies the window's drawn back buffer into memory, turns it into an opaque image with its top
 * row first and hands that to the PNG writer. A build without a window keeps only the branch that
 * reports failure.
 */
#include "app/runners/WindowCapture.h"

#ifdef ASTROLABE_HAS_WINDOW
#include "platform/render/ImageFile.h"

#include "platform/gl/GlApi.h"

#include <cstdint>
#include <cstring>
#include <vector>
#endif

bool WindowCapture::writePng(const std::filesystem::path& file, int width, int height,
                             std::string* error) {
#ifdef ASTROLABE_HAS_WINDOW
    if (width <= 0 || height <= 0) {
        if (error) *error = "no screenshot: the window has no size";
        return false;
    }
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    std::vector<uint8_t> bottomUp(w * h * 4);
    // GL_BACK names a buffer of the default framebuffer only, so that one is bound for reading
    // before the read buffer is chosen.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL counts rows from the bottom, PNG from the top.
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(bottomUp.size());
    const std::size_t row = w * 4;
    // With h = 3, image row 0 comes from row 2 of the read, row 1 from row 1 and row 2 from row 0.
    for (std::size_t y = 0; y < h; ++y)
        std::memcpy(image.rgba.data() + y * row, bottomUp.data() + (h - 1 - y) * row, row);
    // The window's alpha is whatever blending left; a screenshot is opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    // The result of making the folders is dropped, so the write alone decides success.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    return ImageFile::writePng(file, image, error);
#else
    (void)file;
    (void)width;
    (void)height;
    if (error) *error = "no screenshot can be taken: this build has no window";
    return false;
#endif
}
