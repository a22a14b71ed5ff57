#pragma once
// A vertex array with one buffer of interleaved vertices and one of indices, as the meshes and
// the star points keep theirs on the GPU.

#include <cstddef>
#include <cstdint>
#include <initializer_list>

class VertexBuffers {
public:
    /// A float attribute of the vertices: its shader location, its component count and its
    /// offset in a vertex, bytes.
    struct Attribute {
        unsigned location;
        int components;
        std::size_t offset;
    };

    VertexBuffers() = default;
    ~VertexBuffers();
    VertexBuffers(const VertexBuffers&) = delete;
    VertexBuffers& operator=(const VertexBuffers&) = delete;

    /// Replaces both buffers' contents (made on the first call): `vertexCount` vertices of
    /// `stride` bytes and `indexCount` indices, with the attributes pointing into a vertex.
    /// Leaves no vertex array bound.
    void upload(const void* vertices, std::size_t vertexCount, std::size_t stride,
                const uint32_t* indices, std::size_t indexCount,
                std::initializer_list<Attribute> attributes);
    void bind() const;

private:
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
};
