#include "platform/render/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <system_error>

bool ImageFile::writePng(const std::filesystem::path& file, const RgbaImage& image,
                         std::string* error) {
    if (image.width < 1 || image.height < 1 ||
        image.rgba.size() != std::size_t(image.width) * image.height * 4) {
        if (error) *error = file.string() + ": no image to write";
        return false;
    }
    // Write beside the target and rename, so a failed write never leaves half a PNG behind
    // under the asked-for name.
    std::filesystem::path temporary = file;
    temporary += ".part";
    if (!stbi_write_png(temporary.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        if (error)
            *error =
                file.string() + ": cannot be written (does the folder exist and is it writable?)";
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        if (error) *error = file.string() + ": cannot be written (" + ec.message() + ")";
        return false;
    }
    return true;
}

std::optional<RgbaImage> ImageFile::read(const std::filesystem::path& file, std::string* error) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        if (error)
            *error = file.string() + ": not a readable image (" + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    RgbaImage image;
    image.width = w;
    image.height = h;
    image.rgba.assign(data, data + std::size_t(w) * h * 4);
    stbi_image_free(data);
    return image;
}
