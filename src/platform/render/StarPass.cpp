#include "platform/render/StarPass.h"

#include "platform/scene/StarPoints.h"

#include "platform/gl/GlApi.h"

#include <algorithm>
#include <cstddef>

namespace {

// A star's light from its apparent magnitude m: stars at the limit get a faint pixel, each
// magnitude brighter is 2.512 times the light, spread over a larger point once a pixel is full.
const char* const VertexSource =
    "layout(location = 0) in vec3 a_parsecs;\n"
    "layout(location = 1) in float a_absMag;\n"
    "layout(location = 2) in vec3 a_color;\n"
    "layout(location = 3) in float a_shown;\n"
    "uniform mat4 u_viewProj;\n"
    "uniform vec3 u_observer;\n"
    "uniform float u_limit;\n"
    "uniform float u_brightness;\n"
    "uniform float u_farZ;\n"
    "out vec4 v_color;\n"
    "void main() {\n"
    "  vec3 d = a_parsecs - u_observer;\n"
    "  float r = max(length(d), 5e-8);\n"
    "  float m = a_absMag + 5.0 * log2(r) * 0.30103 - 5.0;\n"
    "  float light = exp2((u_limit - m) * 1.32193) * 0.35;\n"
    "  float size = clamp(1.0 + 1.4 * sqrt(max(light - 1.0, 0.0)), 1.0, 12.0);\n"
    "  float alpha = clamp(light, 0.0, 1.0) * u_brightness * a_shown;\n"
    // Within 1000 AU a star is a body of the scene, drawn as such.
    "  if (r < 0.00485) alpha = 0.0;\n"
    "  gl_Position = u_viewProj * vec4(d / r, 0.0);\n"
    // Points at infinity sit on the far plane, so every body hides them; a star that is off
    // or too faint is moved out (StarPoints::faintestShown says where that starts).
    "  gl_Position.z = gl_Position.w * u_farZ;\n"
    "  if (alpha < 0.02) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);\n"
    "  gl_PointSize = size;\n"
    "  v_color = vec4(a_color, alpha);\n"
    "}\n";
const char* const FragmentSource =
    "in vec4 v_color;\n"
    "out vec4 o_color;\n"
    "void main() {\n"
    "  float r = length(gl_PointCoord * 2.0 - 1.0);\n"
    "  float a = v_color.a * clamp(1.3 - 1.3 * r, 0.0, 1.0);\n"
    "  o_color = vec4(v_color.rgb * a, a);\n"
    "}\n";
const char* const LineVertexSource =
    "layout(location = 0) in vec3 a_parsecs;\n"
    "uniform mat4 u_viewProj;\n"
    "uniform vec3 u_observer;\n"
    "uniform float u_farZ;\n"
    "void main() {\n"
    "  vec3 d = a_parsecs - u_observer;\n"
    "  gl_Position = u_viewProj * vec4(normalize(d), 0.0);\n"
    "  gl_Position.z = gl_Position.w * u_farZ;\n"
    "}\n";
const char* const LineFragmentSource =
    "uniform float u_alpha;\n"
    "out vec4 o_color;\n"
    "void main() { o_color = vec4(vec3(0.35, 0.5, 0.8) * u_alpha, u_alpha); }\n";

}  // namespace

StarPass::~StarPass() {
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool StarPass::init(ShaderProgram::Dialect dialect, std::string* error) {
    return points_.build("stars", VertexSource, FragmentSource, dialect, error) &&
           lines_.build("star figures", LineVertexSource, LineFragmentSource, dialect, error);
}

void StarPass::upload(const StarPoints& stars) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto& list = *stars.stars;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.size() * sizeof(StarVertex)), list.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(StarVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(StarVertex, parsecs)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(StarVertex, absoluteMagnitude)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(StarVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(StarVertex, shown)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    const std::vector<uint32_t> none;
    const auto& segments = stars.segments ? *stars.segments : none;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(segments.size() * sizeof(uint32_t)),
                 segments.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    count_ = int(list.size());
    indexCount_ = int(segments.size());
    uploaded_ = &list;
    uploadedSegments_ = stars.segments.get();
    keep_ = stars.stars;
}

void StarPass::draw(const StarPoints& stars, const glm::mat4& viewProj, bool reversedDepth) {
    drawCalls_ = 0;
    if (!stars.stars || stars.stars->empty() || stars.brightness <= 0) return;
    if (uploaded_ != stars.stars.get() || uploadedSegments_ != stars.segments.get()) upload(stars);
    // The far plane: depth 0 with reversed depth (clip range 0..1), just inside 1 otherwise.
    const float farZ = reversedDepth ? 0.0f : 0.999999f;
    glBindVertexArray(vao_);
    if (stars.lineAlpha > 0 && indexCount_ > 0) {
        lines_.use();
        lines_.set("u_viewProj", viewProj);
        lines_.set("u_observer", stars.observerParsecs);
        lines_.set("u_farZ", farZ);
        lines_.set("u_alpha", stars.lineAlpha * stars.brightness);
        glDrawElements(GL_LINES, indexCount_, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    points_.use();
    points_.set("u_viewProj", viewProj);
    points_.set("u_observer", stars.observerParsecs);
    points_.set("u_farZ", farZ);
    points_.set("u_limit", stars.magnitudeLimit);
    points_.set("u_brightness", stars.brightness);
    glDrawArrays(GL_POINTS, 0, GLsizei(std::min<std::size_t>(std::size_t(count_), stars.drawCount)));
    ++drawCalls_;
    glBindVertexArray(0);
}
