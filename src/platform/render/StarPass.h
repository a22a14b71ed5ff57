#pragma once
// Draws StarPoints: the stars as points at infinity in their directions from the observer,
// sized and lit by their apparent magnitudes there, computed on the GPU, uploaded once; only
// the runs of them that can show in the view (a call for each stretch of the buffer); then the
// figure lines in one call. Cheap enough for software rendering: one vertex per star drawn.

#include "platform/render/ShaderProgram.h"
#include "platform/render/VertexBuffers.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <memory>
#include <vector>

class StarPoints;
struct StarRange;
struct StarVertex;

class StarPass {
public:
    StarPass() = default;
    StarPass(const StarPass&) = delete;
    StarPass& operator=(const StarPass&) = delete;

    bool init(ShaderProgram::Dialect dialect, std::string* error);
    /// viewProj turns camera-relative directions into clip space (no translation); the stars
    /// go on the far plane of the depth convention in use, behind every body drawn before.
    /// Without `submit` all is set up but nothing is drawn (the CPU side of a frame alone).
    void draw(const StarPoints& stars, const glm::mat4& viewProj, bool reversedDepth,
              bool submit = true);
    int drawCalls() const { return drawCalls_; }
    /// Points sent to the GL by the last draw.
    long pointsSent() const { return pointsSent_; }

private:
    void upload(const StarPoints& stars);
    void drawInView(const std::vector<StarRange>& ranges, const glm::mat4& viewProj,
                    const glm::mat3& skyTurn, bool submit);

    ShaderProgram points_, lines_;
    VertexBuffers buffers_;
    int count_ = 0, indexCount_ = 0;
    const std::vector<StarVertex>* uploaded_ = nullptr;
    const void* uploadedSegments_ = nullptr;
    std::shared_ptr<const std::vector<StarVertex>> keep_;
    int drawCalls_ = 0;
    long pointsSent_ = 0;
};
