#pragma once
// A linked GLSL program built from one vertex and one fragment source; the version line and
// precision statements are prepended here, so the same sources build for desktop GL 3.3 and
// for GLSL ES 3.0.

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <unordered_map>

class ShaderProgram {
public:
    enum class Dialect : int { Desktop330 = 0, Es300 = 1 };

    /// The lines put in front of every source for the dialect.
    static std::string preamble(Dialect dialect);

    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links; false with the compiler's log (naming the shader) on failure.
    bool build(const std::string& name, const std::string& vertex, const std::string& fragment,
               Dialect dialect, std::string* error);
    /// Deletes the program (id 0 after): a build() makes it again.
    void release();
    void use() const;
    unsigned id() const { return program_; }

    void set(const char* uniform, float v);
    void set(const char* uniform, int v);
    void set(const char* uniform, const glm::vec2& v);
    void set(const char* uniform, const glm::vec3& v);
    void set(const char* uniform, const glm::vec4& v);
    void set(const char* uniform, const glm::mat3& m);
    void set(const char* uniform, const glm::mat4& m);
    /// An array of count vectors, from its first element.
    void set(const char* uniform, const glm::vec4* v, int count);

private:
    int location(const char* uniform);
    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};
