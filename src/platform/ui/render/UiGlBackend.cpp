/*
 * Uploads ImGui's finished draw lists to OpenGL and draws them as textured, clipped triangles.
 * init() builds the shader and one vertex array with its two buffers; until it succeeds render()
 * returns at once, because ready() looks at the program's id. For a frame, render() sets the GL
 * state, then refills the same two buffers for one draw list after another and issues the draw
 * calls of its commands. A guard object resets the touched state on the way out. Textures travel
 * as plain GL names inside ImGui's TextureId.
 */
#include "UiGlBackend.h"

#include "platform/gl/GlApi.h"
#include "platform/render/ShaderProgram.h"
#include <imgui.h>

#include <cstddef>
#include <string>

namespace {

// The body is shared by desktop and ES contexts; only the preamble differs.
const char* kVertexBody = R"(
layout(location = 0) in vec2 inPosition;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec4 inColor;
uniform mat4 projection;
out vec2 uv;
out vec4 color;
void main() {
    uv = inUv;
    color = inColor;
    gl_Position = projection * vec4(inPosition, 0.0, 1.0);
}
)";

// Solid shapes go through the same multiplication: ImGui points their uv at a white texel of the
// font atlas, which leaves the vertex colour unchanged.
const char* kFragmentBody = R"(
in vec2 uv;
in vec4 color;
uniform sampler2D image;
out vec4 outColor;
void main() { outColor = color * texture(image, uv); }
)";

/// What this pass changed, set back to GL's defaults when it ends (blending, culling, depth
/// and scissor tests off, the whole framebuffer as viewport and scissor box, nothing bound).
/// Every pass of the scene renderer sets up what it needs itself, so nothing is asked of GL
/// here: in a browser each such question waits for the GPU to finish the frame drawn so
/// far, which cost most of a frame's time.
struct LeaveDefaults {
    int width, height;
    ~LeaveDefaults() {
        glUseProgram(0);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glViewport(0, 0, width, height);
        glScissor(0, 0, width, height);
        glBlendEquation(GL_FUNC_ADD);
        // Sets the colour and alpha factors together, so it also undoes the separate alpha factors
        // that render() chose.
        glBlendFunc(GL_ONE, GL_ZERO);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
    }
};

}  // namespace

// Needs the GL context still current. The checks skip the calls when init() never got as far as
// making the objects.
UiGlBackend::~UiGlBackend() {
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiGlBackend::init(std::string* error) {
    const auto dialect =
        GlApi::isDesktop() ? ShaderProgram::Dialect::Desktop330 : ShaderProgram::Dialect::Es300;
    // Built before the buffers are generated, so a shader failure returns with all three handles
    // still 0.
    if (!program_.build("interface", kVertexBody, kFragmentBody, dialect, error)) return false;
    projectionLocation_ = glGetUniformLocation(program_.id(), "projection");
    textureLocation_ = glGetUniformLocation(program_.id(), "image");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    // Order matters here: glVertexAttribPointer records whichever buffer is bound to
    // GL_ARRAY_BUFFER at the time of the call, and the element buffer binding is stored in the
    // bound vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    // Four colour bytes, normalised by GL_TRUE: 255 reaches the shader as 1.0 and 0 as 0.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    return true;
}

unsigned UiGlBackend::createTexture(const unsigned char* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return 0;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are tightly packed in the source, so no row padding may be assumed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
    return tex;
}

void UiGlBackend::deleteTexture(unsigned texture) {
    if (texture) glDeleteTextures(1, &texture);
}

void UiGlBackend::render(const ImDrawData& data, int framebufferWidth, int framebufferHeight) {
    if (!ready() || framebufferWidth <= 0 || framebufferHeight <= 0 || data.CmdListsCount == 0)
        return;
    // Created after the early returns, so a call that draws nothing leaves GL's state alone; its
    // destructor runs when render() ends.
    const LeaveDefaults leave{framebufferWidth, framebufferHeight};

    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own source factor so that coverage adds up properly: half-transparent ink over
    // an opaque target gives 0.5 + 1.0 * 0.5 = 1.0, and the framebuffer stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebufferWidth, framebufferHeight);

    // Display coordinates (y down, origin top-left) to clip space.
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Column-major, as GL expects. With DisplayPos (0, 0) and DisplaySize 800 x 600, x = 0 maps to
    // -1 and x = 800 to 1, while y = 0 maps to 1 and y = 600 to -1, which turns the picture the
    // right way up.
    const float ortho[16] = {
        2.0f / (r - l),    0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r),
        (t + b) / (b - t), 0, 1};
    program_.use();
    glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, ortho);
    glUniform1i(textureLocation_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);

    // Clip rectangles come in display units but glScissor takes pixels: a display 400 wide on an
    // 800 pixel framebuffer gives a factor of 2.
    const float scaleX = framebufferWidth / data.DisplaySize.x;
    const float scaleY = framebufferHeight / data.DisplaySize.y;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->VtxBuffer.Size) * sizeof(ImDrawVert),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->IdxBuffer.Size) * sizeof(ImDrawIdx),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue;  // this interface registers none
            const float x0 = (cmd.ClipRect.x - l) * scaleX, y0 = (cmd.ClipRect.y - t) * scaleY;
            const float x1 = (cmd.ClipRect.z - l) * scaleX, y1 = (cmd.ClipRect.w - t) * scaleY;
            if (x1 <= x0 || y1 <= y0) continue;
            // GL measures the scissor box from the bottom left, so the clip's lower edge becomes
            // its y: in a framebuffer 600 high, a clip from y 100 to 150 gives y 450 and height
            // 50.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(framebufferHeight - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D,
                          static_cast<GLuint>(reinterpret_cast<std::intptr_t>(cmd.TextureId)));
            const GLenum type = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
            // GL wants a byte offset into the bound index buffer: index 6 with 2-byte indices is
            // byte 12.
            void* offset = reinterpret_cast<void*>(
                static_cast<std::intptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx)));
            // Vertex offsets are only announced to ImGui on desktop GL, where this call exists.
#ifndef __EMSCRIPTEN__
            if (cmd.VtxOffset != 0)
                glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), type,
                                         offset, static_cast<GLint>(cmd.VtxOffset));
            else
#endif
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), type, offset);
        }
    }
}
