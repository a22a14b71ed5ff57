#pragma once
// Writes what the window shows as a PNG: reads the default framebuffer of the current GL
// context after the frame is drawn and before the buffers are swapped.

#include <filesystem>
#include <string>

class WindowCapture {
public:
    WindowCapture() = delete;

    /// Reads width × height pixels (from the lower-left corner) of the drawn frame and writes
    /// them to the file; false with a message when there is nothing to read or the file
    /// cannot be written. Only in builds with a window; elsewhere always false.
    static bool writePng(const std::filesystem::path& file, int width, int height,
                         std::string* error);
};
