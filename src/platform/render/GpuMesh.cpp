/*
 * Copies mesh data into GPU buffers and draws it as indexed triangles, whole or in part, from the
 * index count kept by the last upload.
 */
#include "platform/render/GpuMesh.h"

#include "platform/gl/GlApi.h"

#include <algorithm>
#include <cstddef>

void GpuMesh::upload(const MeshData& data) {
    buffers_.upload(data.vertices.data(), data.vertices.size(), sizeof(MeshVertex),
                    data.indices.data(), data.indices.size(),
                    {{0, 3, offsetof(MeshVertex, position)},
                     {1, 3, offsetof(MeshVertex, normal)},
                     {2, 4, offsetof(MeshVertex, tangent)},
                     {3, 2, offsetof(MeshVertex, uv)}});
    indexCount_ = int(data.indices.size());
}

void GpuMesh::draw() const {
    if (!indexCount_) return;
    buffers_.bind();
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

void GpuMesh::draw(int first, int count) const {
    // Cuts the range at the end of the index list: with 36 indices, first 30 and count 12 leave 6,
    // and a first past the end draws nothing.
    count = std::min(count, indexCount_ - first);
    if (first < 0 || count <= 0) return;
    buffers_.bind();
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(std::size_t(first) * sizeof(uint32_t)));
}
