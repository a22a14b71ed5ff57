/*
 * Converts between RGBA pixels in memory and image files through stb, with writes going through
 * AtomicFile. Failures come back as false or an empty optional, and the message is dropped when
 * error is null.
 */
#include "platform/render/ImageFile.h"

#include "platform/runtime/AtomicFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <string>

bool ImageFile::writePng(const std::filesystem::path& file, const RgbaImage& image,
                         std::string* error) {
    // The encoder gets a bare pointer and no length, so the size must match exactly: a 2×2 image
    // needs 16 bytes. Widening to size_t first keeps the product out of int range limits.
    if (image.width < 1 || image.height < 1 ||
        image.rgba.size() != std::size_t(image.width) * image.height * 4) {
        if (error) *error = file.string() + ": no image to write";
        return false;
    }
    // Encoded in memory first: the file is then written in one checked step, so a full disk
    // or a failing device is reported instead of leaving a truncated PNG.
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        if (error) *error = file.string() + ": the image cannot be encoded as a PNG";
        return false;
    }
    if (auto problem = AtomicFile::write(file, png)) {
        if (error) *error = *problem;
        return false;
    }
    return true;
}

std::optional<RgbaImage> ImageFile::read(const std::filesystem::path& file, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand any source to RGBA; channels only receives the file's own
    // count.
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        if (error)
            *error = file.string() + ": not a readable image (" + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    RgbaImage image;
    image.width = w;
    image.height = h;
    // The pixels are copied out because stb owns its buffer, which is freed next.
    image.rgba.assign(data, data + std::size_t(w) * h * 4);
    stbi_image_free(data);
    return image;
}
