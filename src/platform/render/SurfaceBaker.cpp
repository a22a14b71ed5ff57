#include "platform/render/SurfaceBaker.h"

#include "platform/render/ShaderSources.h"

#include "platform/gl/GlApi.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The key's first slot is the bake mode (0 surface, 1 clouds, 2 ring bands, 3 a disc's face), the rest the
// parameters the look is built from; the seed goes in as the shader sees it.
enum Slot { Mode = 0, Kind = 1, Seed = 2, Colours = 3, Storm = 15 };

float surfaceSeed(uint32_t seed) {
    return float(seed % 1000u) * 0.731f;
}

}  // namespace

SurfaceBaker::~SurfaceBaker() {
    clear();
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SurfaceBaker::init(ShaderProgram::Dialect dialect, std::string* error) {
    const ShaderSource& b = ShaderSources::Bake;
    dialect_ = dialect;
    if (!program_.build(b.name, b.vertex, b.fragment, dialect, error)) return false;
    glGenFramebuffers(1, &framebuffer_);
    // Core profiles draw nothing without a vertex array, even one with no attributes.
    glGenVertexArrays(1, &vao_);
    ready_ = true;
    return true;
}

void SurfaceBaker::beginFrame() {
    budget_ = BakesPerFrame;
    if (program_.id() && ++idleFrames_ > IdleFramesBeforeRelease) program_.release();
}

void SurfaceBaker::clear() {
    for (auto& [key, id] : textures_)
        if (id) glDeleteTextures(1, &id);
    textures_.clear();
    litRows_.clear();
}

SurfaceBaker::Rows SurfaceBaker::litRows(unsigned texture) {
    if (auto it = litRows_.find(texture); it != litRows_.end()) return it->second;
    Rows rows;
    const bool ours = std::any_of(textures_.begin(), textures_.end(), [&](const auto& entry) {
        return entry.second == texture && entry.first[Mode] == 0;
    });
    if (!texture || !ours) return rows;
    GLint readFramebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        std::vector<uint8_t> texels(std::size_t(SphereWidth) * SphereHeight * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, SphereWidth, SphereHeight, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        // Row 0 is v's first row, the south pole's.
        int first = SphereHeight, last = -1;
        const std::size_t row = std::size_t(SphereWidth) * 4;
        for (int y = 0; y < SphereHeight; ++y) {
            const uint8_t* p = &texels[std::size_t(y) * row];
            bool lit = false;
            for (std::size_t i = 0; i < row && !lit; i += 4) lit = p[i] | p[i + 1] | p[i + 2];
            if (!lit) continue;
            first = std::min(first, y);
            last = y;
        }
        rows = last < 0 ? Rows{0, 0}
                        : Rows{float(first) / SphereHeight, float(last + 1) / SphereHeight};
    }
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFramebuffer));
    litRows_.emplace(texture, rows);
    return rows;
}

unsigned SurfaceBaker::surface(const Material& m) {
    if (m.kind == Material::SurfaceKind::Plain) return 0;
    const bool disc = m.kind == Material::SurfaceKind::Disc;
    const glm::vec4 c0 = m.baseColor();
    const glm::vec4 c1 = m.colors.size() > 1 ? m.colors[1] : c0;
    const glm::vec4 c2 = m.colors.size() > 2 ? m.colors[2] : c1 * 0.6f;
    Key key{};
    // A disc is not a sphere: its texels lie over the disc's own plane.
    key[Mode] = disc ? 3 : 0;
    key[Kind] = float(m.kind);
    key[Seed] = surfaceSeed(m.seed);
    const glm::vec4 storm = Material::stormColor(m);
    const glm::vec4 colours[4] = {c0, c1, c2, storm};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) key[Colours + i * 3 + k] = colours[i][k];
    key[Storm] = storm.a;
    return disc ? find(key, DiscSize, DiscSize, true) : find(key, SphereWidth, SphereHeight, true);
}

unsigned SurfaceBaker::clouds(uint32_t seed) {
    Key key{};
    key[Mode] = 1;
    key[Seed] = float(seed % 1000u) * 0.53f;
    return find(key, SphereWidth, SphereHeight, false);
}

unsigned SurfaceBaker::ringBands(uint32_t seed) {
    Key key{};
    key[Mode] = 2;
    key[Seed] = float(seed % 1000u) * 0.37f;
    return find(key, BandWidth, 1, false);
}

unsigned SurfaceBaker::find(const Key& key, int width, int height, bool colour) {
    if (!ready_) return 0;
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    if (budget_ <= 0) return 0;
    idleFrames_ = 0;
    if (!program_.id()) {
        const ShaderSource& b = ShaderSources::Bake;
        std::string why;
        // It built at init from the same source; should it fail now, the look stays
        // procedural and the next frame tries again.
        if (!program_.build(b.name, b.vertex, b.fragment, dialect_, &why)) return 0;
    }
    --budget_;
    if (textures_.size() >= MaxTextures) clear();
    const unsigned id = bake(key, width, height, colour);
    // A failed bake is remembered as 0, so the look stays procedural instead of retrying.
    textures_.emplace(key, id);
    return id;
}

unsigned SurfaceBaker::bake(const Key& key, int width, int height, bool colour) {
    GLint drawFramebuffer = 0, viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLboolean blend = glIsEnabled(GL_BLEND), depth = glIsEnabled(GL_DEPTH_TEST),
                    cull = glIsEnabled(GL_CULL_FACE);

    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, colour ? GL_RGBA8 : GL_R8, width, height, 0,
                 colour ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, nullptr);
    // A body's look and a ring's bands are smooth at every level, so one level's bilinear
    // sample reads the same as a blend of two to within a level or two of 255; the software
    // rasterizer's blend of two levels cost the rings and a large planet 2-3 ms of CPU a
    // frame each. Cloud cover (laid over sharp coastlines) and a galaxy's disc keep theirs.
    const bool oneLevel = key[Mode] == 0 || key[Mode] == 2;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    oneLevel ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Longitude wraps; latitude and the ring's width end at their edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S,
                    key[Mode] >= 2 ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glViewport(0, 0, width, height);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        program_.use();
        program_.set("u_size", glm::vec2(width, height));
        program_.set("u_mode", int(key[Mode]));
        program_.set("u_kind", int(key[Kind]));
        program_.set("u_seed", key[Seed]);
        program_.set("u_c0", glm::vec4(key[Colours + 0], key[Colours + 1], key[Colours + 2], 1));
        program_.set("u_c1", glm::vec4(key[Colours + 3], key[Colours + 4], key[Colours + 5], 1));
        program_.set("u_c2", glm::vec4(key[Colours + 6], key[Colours + 7], key[Colours + 8], 1));
        program_.set("u_c3",
                     glm::vec4(key[Colours + 9], key[Colours + 10], key[Colours + 11], key[Storm]));
        glBindVertexArray(vao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glGenerateMipmap(GL_TEXTURE_2D);
        ++bakes_;
    }
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(drawFramebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (blend) glEnable(GL_BLEND);
    if (depth) glEnable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
    if (!complete) {
        glDeleteTextures(1, &id);
        return 0;
    }
    return id;
}
