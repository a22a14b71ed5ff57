/*
 * Copies interleaved vertices and indices into GL buffers and records their layout in a vertex
 * array, so that bind() alone restores what an indexed draw reads.
 */
#include "platform/render/VertexBuffers.h"

#include "platform/gl/GlApi.h"

VertexBuffers::~VertexBuffers() {
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void VertexBuffers::upload(const void* vertices, std::size_t vertexCount, std::size_t stride,
                           const uint32_t* indices, std::size_t indexCount,
                           std::initializer_list<Attribute> attributes) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCount * stride), vertices, GL_STATIC_DRAW);
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        // This captures whichever buffer is bound to GL_ARRAY_BUFFER now, so vbo_ must already be
        // bound.
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, GLsizei(stride),
                              reinterpret_cast<void*>(a.offset));
    }
    // The vertex array stores this binding, so it must be made while vao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount * sizeof(uint32_t)), indices,
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void VertexBuffers::bind() const {
    // Before the first upload vao_ is 0, which binds no vertex array.
    glBindVertexArray(vao_);
}
