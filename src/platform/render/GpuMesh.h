#pragma once
// A mesh uploaded to the GPU: vertex array, vertex and index buffers. Attribute locations:
// 0 position, 1 normal, 2 tangent, 3 uv.

#include "platform/render/MeshBuilder.h"
#include "platform/render/VertexBuffers.h"

class GpuMesh {
public:
    GpuMesh() = default;
    explicit GpuMesh(const MeshData& data) { upload(data); }
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void upload(const MeshData& data);
    /// Draws every triangle with the current program.
    void draw() const;
    /// Draws the triangles of `count` indices from index `first` on.
    void draw(int first, int count) const;
    bool empty() const { return indexCount_ == 0; }
    int triangleCount() const { return indexCount_ / 3; }

private:
    VertexBuffers buffers_;
    int indexCount_ = 0;
};
