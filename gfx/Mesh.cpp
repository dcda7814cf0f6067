/*
 * Uploads a vertex list and a triangle index list into buffers recorded by one vertex array, then
 * draws them as indexed triangles. Upload must come before draw, and each upload replaces what was
 * held.
 */
#include "gfx/Mesh.h"

#include <cstddef>

Mesh::~Mesh()
{
    release();
}

void Mesh::upload(const std::vector<MeshVertex>& vertexList, const std::vector<std::uint32_t>& indexList)
{
    release();
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, vertexList.size() * sizeof(MeshVertex), vertexList.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer);
    // Bound while the vertex array is bound, so the array records this index buffer and draw needs
    // no binding of its own.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexList.size() * sizeof(std::uint32_t), indexList.data(),
                 GL_STATIC_DRAW);
    // OpenGL takes an attribute's byte offset into the bound buffer as a pointer.
    const auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, texture)));
    // Unbinding keeps later buffer bindings elsewhere from changing this array.
    glBindVertexArray(0);
    vertices = static_cast<int>(vertexList.size());
    indices = static_cast<int>(indexList.size());
}

void Mesh::release()
{
    // All three objects are made together, so the vertex array stands for all of them.
    if (vertexArray) {
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
    }
    vertexArray = vertexBuffer = indexBuffer = 0;
    vertices = indices = 0;
}

void Mesh::draw() const
{
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, indices, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}
