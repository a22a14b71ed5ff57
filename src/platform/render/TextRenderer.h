#pragma once
// Screen-space text: one font baked into a glyph atlas, strings laid out into pixel quads and
// drawn over the scene in one batch per frame.

#include "platform/render/ShaderProgram.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class Resources;

class TextRenderer {
public:
    TextRenderer() = default;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// The font file for a resource name, else a system monospace font; none when neither.
    static std::optional<std::filesystem::path> findFont(const Resources* resources,
                                                         const std::string& name);
    /// Builds the overlay pass and bakes the font; false with a message when the font cannot
    /// be read (an empty path: none was found), in which case screen lines still draw.
    bool init(const std::filesystem::path& fontFile, ShaderProgram::Dialect dialect,
              std::string* error);
    bool hasFont() const { return texture_ != 0; }

    /// Width of the string in pixels at a text height of `pixels`.
    float measure(const std::string& text, float pixels) const;
    /// Queues a string whose top-left corner is at `topLeft` (pixels from the bottom-left of
    /// the screen, y up) with a line height of `pixels`.
    void add(const std::string& text, glm::vec2 topLeft, float pixels, const glm::vec4& color);
    /// Queues a solid quad strip of a 2D polyline (pixels from the bottom-left).
    void addLine(const std::vector<glm::vec2>& points, float width, const glm::vec4& color);
    /// Draws what was queued onto a viewport of this size and empties the queue.
    void flush(int width, int height);
    /// Drops what was added since the last flush without drawing it.
    void discard();
    int queuedGlyphs() const { return int(textVertices_.size() / 6); }

private:
    struct Vertex {
        glm::vec2 pixel;
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct Glyph {
        float x0, y0, x1, y1;  ///< atlas pixels
        float xoff, yoff, advance;
    };
    static constexpr int FirstChar = 32;
    static constexpr int CharCount = 95;
    static constexpr int AtlasSize = 512;
    static constexpr float BakePixels = 32.0f;

    void drawBatch(std::vector<Vertex>& vertices, bool textured, int width, int height);

    ShaderProgram program_;
    unsigned texture_ = 0, vao_ = 0, vbo_ = 0;
    std::vector<Glyph> glyphs_;
    float ascent_ = 0;
    std::vector<Vertex> textVertices_;
    std::vector<Vertex> lineVertices_;
};
