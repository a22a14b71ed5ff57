#pragma once
// Reading and writing the images the renderer uses: PNG screenshots out, textures in.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  ///< 4 bytes a pixel, rows top first
};

class ImageFile {
public:
    /// Writes RGBA pixels (rows top first) as a PNG; false with a message naming the file when
    /// it cannot be written (missing folder, no permission, full disk).
    static bool writePng(const std::filesystem::path& file, const RgbaImage& image,
                         std::string* error);
    /// Reads a PNG or JPEG as RGBA; none with a message when missing or not an image.
    static std::optional<RgbaImage> read(const std::filesystem::path& file, std::string* error);
};
