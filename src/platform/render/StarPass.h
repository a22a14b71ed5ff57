#pragma once
// Draws StarPoints: every star in one draw call as a point at infinity in its direction from
// the observer, sized and lit by its apparent magnitude there, computed on the GPU; then the
// figure lines in a second call. Cheap enough for software rendering: one vertex per star.

#include "platform/render/ShaderProgram.h"

#include <glm/mat4x4.hpp>

#include <memory>
#include <vector>

class StarPoints;
struct StarVertex;

class StarPass {
public:
    StarPass() = default;
    ~StarPass();
    StarPass(const StarPass&) = delete;
    StarPass& operator=(const StarPass&) = delete;

    bool init(ShaderProgram::Dialect dialect, std::string* error);
    /// viewProj turns camera-relative directions into clip space (no translation); the stars
    /// go on the far plane of the depth convention in use, behind every body drawn before.
    /// Without `submit` all is set up but nothing is drawn (the CPU side of a frame alone).
    void draw(const StarPoints& stars, const glm::mat4& viewProj, bool reversedDepth,
              bool submit = true);
    int drawCalls() const { return drawCalls_; }

private:
    void upload(const StarPoints& stars);

    ShaderProgram points_, lines_;
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    int count_ = 0, indexCount_ = 0;
    const std::vector<StarVertex>* uploaded_ = nullptr;
    const void* uploadedSegments_ = nullptr;
    std::shared_ptr<const std::vector<StarVertex>> keep_;
    int drawCalls_ = 0;
};
