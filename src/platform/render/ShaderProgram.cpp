/*
 * Turns a pair of GLSL sources into a linked GL program and feeds its uniforms by name. Building
 * puts the dialect's preamble before both sources, compiles each, links them, and only then
 * replaces the program held. Setters find a uniform through a cache of locations that lasts as
 * long as that program. They write to whichever program is current in the GL, so use() has to come
 * before them.
 */
#include "platform/render/ShaderProgram.h"

#include "platform/gl/GlApi.h"
#include <glm/gtc/type_ptr.hpp>

namespace {

// Returns 0 on failure with the shader object already deleted; otherwise the caller owns the
// returned shader.
unsigned compile(GLenum stage, const std::string& source, const std::string& name,
                 std::string* error) {
    const unsigned shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[4096] = {0};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        if (error)
            *error = "shader '" + name + "' (" +
                     (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + "): " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::string ShaderProgram::preamble(Dialect dialect) {
    if (dialect == Dialect::Es300)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::build(const std::string& name, const std::string& vertex,
                          const std::string& fragment, Dialect dialect, std::string* error) {
    // GLSL wants #version ahead of any other statement, so the sources must not bring their own.
    const std::string head = preamble(dialect);
    const unsigned vs = compile(GL_VERTEX_SHADER, head + vertex, name, error);
    if (!vs) return false;
    const unsigned fs = compile(GL_FRAGMENT_SHADER, head + fragment, name, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    const unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; the GL frees them together with the
    // program, whether or not the link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096] = {0};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        if (error) *error = "shader '" + name + "' (link): " + log;
        glDeleteProgram(program);
        return false;
    }
    // Reached only after a good link, so a failed rebuild leaves the previous program and its
    // cached locations usable.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    locations_.clear();
    return true;
}

void ShaderProgram::release() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    locations_.clear();
}

void ShaderProgram::use() const {
    glUseProgram(program_);
}

// A name the program lacks gives -1, which is cached too; glUniform calls ignore -1, so setting a
// uniform that a build leaves out does nothing.
int ShaderProgram::location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const int loc = glGetUniformLocation(program_, uniform);
    locations_.emplace(uniform, loc);
    return loc;
}

void ShaderProgram::set(const char* u, float v) {
    glUniform1f(location(u), v);
}
void ShaderProgram::set(const char* u, int v) {
    glUniform1i(location(u), v);
}
void ShaderProgram::set(const char* u, const glm::vec2& v) {
    glUniform2fv(location(u), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* u, const glm::vec3& v) {
    glUniform3fv(location(u), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* u, const glm::vec4& v) {
    glUniform4fv(location(u), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* u, const glm::mat3& m) {
    glUniformMatrix3fv(location(u), 1, GL_FALSE, glm::value_ptr(m));
}
// The pointer must lead to at least count contiguous vectors; it is dereferenced, so null is not
// allowed even for a count of 0.
void ShaderProgram::set(const char* u, const glm::vec4* v, int count) {
    glUniform4fv(location(u), count, glm::value_ptr(*v));
}
void ShaderProgram::set(const char* u, const glm::mat4& m) {
    glUniformMatrix4fv(location(u), 1, GL_FALSE, glm::value_ptr(m));
}
