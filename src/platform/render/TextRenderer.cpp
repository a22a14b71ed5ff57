/*
 * Turns UTF-8 strings and polylines into coloured triangles in pixel coordinates, with glyphs
 * taken from one atlas baked from a TrueType font. Adding text or lines only queues vertices on
 * the CPU; flush uploads and draws them, lines first so that text lies on top, and empties both
 * queues. init has to run first with a GL context current; if only the font fails, lines still
 * draw and text is skipped. Measuring and adding walk a string by the same steps, so a measured
 * width matches the drawn one.
 */
#include "platform/render/TextRenderer.h"

#include "platform/render/ShaderSources.h"
#include "platform/runtime/Resources.h"

#include "platform/gl/GlApi.h"
#include <stb_truetype.h>
#include <glm/geometric.hpp>

#include <cstddef>
#include <fstream>
#include <iterator>

namespace {

// Free fonts Debian installs; used when the named interface font is not among the resources.
const char* const SystemFonts[] = {
    "/usr/share/fonts/truetype/hack/Hack-Regular.ttf",
    "/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// Next code point of UTF-8 text; malformed bytes come out as '?' so one bad byte never hides
// the rest of a label.
unsigned nextCodePoint(const std::string& s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The lead byte tells how many continuation bytes follow; a continuation byte in lead position
    // gives -1.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return '?';
    // The mask keeps the lead byte's payload bits. For 0xC3 0xA9 (é), extra is 1, 0xC3 & 0x1F is
    // 3, and (3 << 6) | 0x29 gives 233.
    unsigned cp = c & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The byte that breaks a sequence is not consumed, so the next call decodes it as a start
        // of its own.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

TextRenderer::~TextRenderer() {
    if (texture_) glDeleteTextures(1, &texture_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The named resource wins, then the first system font that exists. The error_code overload keeps
// an unreadable path from throwing.
std::optional<std::filesystem::path> TextRenderer::findFont(const Resources* resources,
                                                            const std::string& name) {
    if (resources)
        if (auto found = resources->find(name)) return found;
    for (const char* file : SystemFonts) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return std::filesystem::path(file);
    }
    return std::nullopt;
}

// A false return does not mean nothing works: once vao_ is set the program and buffers exist, and
// a later call goes straight to the font.
bool TextRenderer::init(const std::filesystem::path& fontFile, ShaderProgram::Dialect dialect,
                        std::string* error) {
    // The program and buffers come first: screen lines need them even without a font.
    if (!vao_) {
        if (!program_.build(ShaderSources::Overlay.name, ShaderSources::Overlay.vertex,
                            ShaderSources::Overlay.fragment, dialect, error))
            return false;
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, pixel)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
        glBindVertexArray(0);
    }
    if (fontFile.empty()) {
        if (error) *error = "no font found: labels are not drawn";
        return false;
    }
    std::ifstream in(fontFile, std::ios::binary);
    std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (font.empty()) {
        if (error) *error = fontFile.string() + ": the font cannot be read";
        return false;
    }
    // info keeps pointing into the font's bytes, so font has to stay alive until the metrics are
    // read.
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) {
        if (error) *error = fontFile.string() + ": not a TrueType font";
        return false;
    }
    std::vector<unsigned char> bitmap(AtlasSize * AtlasSize);
    std::vector<stbtt_bakedchar> baked(CharCount);
    if (stbtt_BakeFontBitmap(font.data(), 0, BakePixels, bitmap.data(), AtlasSize, AtlasSize,
                             FirstChar, CharCount, baked.data()) == 0) {
        if (error) *error = fontFile.string() + ": no glyphs could be baked";
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, BakePixels);
    // Font units become pixels at the bake size; add scales them on to the requested size.
    ascent_ = float(ascent) * scale;
    // Filled only after the last failure return, so an empty glyphs_ tells measure and add that
    // there is no atlas.
    glyphs_.clear();
    for (const auto& b : baked)
        glyphs_.push_back(
            {float(b.x0), float(b.y0), float(b.x1), float(b.y1), b.xoff, b.yoff, b.xadvance});
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The atlas has one byte per texel; the default alignment of 4 would expect padded rows for
    // widths not divisible by four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, AtlasSize, AtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 bitmap.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

float TextRenderer::measure(const std::string& text, float pixels) const {
    if (glyphs_.empty()) return 0;
    float width = 0;
    for (std::size_t i = 0; i < text.size();) {
        unsigned cp = nextCodePoint(text, i);
        // Anything outside the baked range is replaced before indexing, which requires the range
        // to contain '?' itself.
        if (cp < FirstChar || cp >= unsigned(FirstChar + CharCount)) cp = '?';
        width += glyphs_[cp - FirstChar].advance;
    }
    return width * pixels / BakePixels;
}

void TextRenderer::add(const std::string& text, glm::vec2 topLeft, float pixels,
                       const glm::vec4& color) {
    if (glyphs_.empty() || pixels <= 0) return;
    const float k = pixels / BakePixels;
    float penX = topLeft.x;
    // topLeft is the top of the line, so the baseline lies one scaled ascent below it.
    const float baseline = topLeft.y - ascent_ * k;
    for (std::size_t i = 0; i < text.size();) {
        unsigned cp = nextCodePoint(text, i);
        if (cp < FirstChar || cp >= unsigned(FirstChar + CharCount)) cp = '?';
        const Glyph& g = glyphs_[cp - FirstChar];
        // Baked offsets run downwards from the baseline; the screen's y runs up.
        const float x0 = penX + g.xoff * k, x1 = x0 + (g.x1 - g.x0) * k;
        // With k = 1, a baseline at 80, yoff -15 and a glyph 15 texels high, y0 is 95 and y1 is
        // 80: the glyph stands on the baseline.
        const float y0 = baseline - g.yoff * k, y1 = y0 - (g.y1 - g.y0) * k;
        const float u0 = g.x0 / AtlasSize, u1 = g.x1 / AtlasSize;
        const float v0 = g.y0 / AtlasSize, v1 = g.y1 / AtlasSize;
        const Vertex a{{x0, y0}, {u0, v0}, color}, b{{x1, y0}, {u1, v0}, color};
        const Vertex c{{x1, y1}, {u1, v1}, color}, d{{x0, y1}, {u0, v1}, color};
        textVertices_.insert(textVertices_.end(), {a, b, c, a, c, d});
        penX += g.advance * k;
    }
}

void TextRenderer::addLine(const std::vector<glm::vec2>& points, float width,
                           const glm::vec4& color) {
    // Each segment becomes its own quad, without joins at the corners. Writing i + 1 < size()
    // avoids the unsigned wrap of size() - 1 on an empty list.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        glm::vec2 d = points[i + 1] - points[i];
        // Coinciding points have no direction, and dividing by their length would put NaN into the
        // vertices.
        if (glm::length(d) < 1e-6f) continue;
        // n is half the width, perpendicular to the segment: from (0, 0) to (10, 0) with width 4
        // it is (0, 2), so the quad spans y from -2 to 2.
        const glm::vec2 n = glm::vec2(-d.y, d.x) / glm::length(d) * (width * 0.5f);
        const Vertex a{points[i] + n, {}, color}, b{points[i] - n, {}, color};
        const Vertex c{points[i + 1] - n, {}, color}, e{points[i + 1] + n, {}, color};
        lineVertices_.insert(lineVertices_.end(), {a, b, c, a, c, e});
    }
}

void TextRenderer::drawBatch(std::vector<Vertex>& vertices, bool textured, int width, int height) {
    if (vertices.empty()) return;
    program_.use();
    program_.set("u_viewport", glm::vec2(width, height));
    program_.set("u_textured", textured ? 1 : 0);
    program_.set("u_atlas", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Replaces the buffer's whole store, so the text batch can reuse vbo_ straight after the line
    // batch was drawn from it.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    vertices.clear();
}

void TextRenderer::discard() {
    textVertices_.clear();
    lineVertices_.clear();
}

void TextRenderer::flush(int width, int height) {
    // Without init there is nothing to draw with, but the queues are still emptied, or they would
    // grow with every frame.
    if (!vao_) {
        textVertices_.clear();
        lineVertices_.clear();
        return;
    }
    // These states are not restored afterwards; later 3D drawing has to set its own.
    glDisable(GL_DEPTH_TEST);
    // Text quads and line quads are wound in opposite directions, so culling either face would
    // drop one of the two kinds.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawBatch(lineVertices_, false, width, height);
    drawBatch(textVertices_, true, width, height);
}
