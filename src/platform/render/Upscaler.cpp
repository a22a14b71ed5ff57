#include "platform/render/Upscaler.h"

#include "platform/gl/GlApi.h"

namespace {

const char* const VertexSource =
    "out vec2 v_uv;\n"
    // One triangle over the whole target, from the vertex index alone.
    "void main() {\n"
    "  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));\n"
    "  v_uv = p;\n"
    "  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);\n"
    "}\n";
const char* const FragmentSource =
    "uniform sampler2D u_picture;\n"
    "in vec2 v_uv;\n"
    "out vec4 o_color;\n"
    "void main() {\n"
    "  o_color = vec4(texture(u_picture, v_uv).rgb, 1.0);\n"
    "}\n";

}  // namespace

Upscaler::~Upscaler() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool Upscaler::init(ShaderProgram::Dialect dialect, std::string* error) {
    if (!program_.build("upscale", VertexSource, FragmentSource, dialect, error)) return false;
    // Core profiles draw nothing without a vertex array, even one with no attributes.
    glGenVertexArrays(1, &vao_);
    return true;
}

void Upscaler::draw(unsigned texture, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    program_.use();
    program_.set("u_picture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // What draws next (the interface) expects GL's defaults.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}
