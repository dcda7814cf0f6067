// An indexed triangle list in GPU buffers. Vertex attributes: location 0
// position, 1 normal, 2 texture coordinate.
#pragma once

#include "gfx/Gl.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

struct MeshVertex
{
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 texture; // u, v; v = 0 is the top row of the picture
};

class Mesh
{
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    void upload(const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices);
    void release();
    bool isValid() const { return vertexArray != 0; }
    void draw() const;

    int vertexCount() const { return vertices; }
    int triangleCount() const { return indices / 3; }

private:
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    int vertices = 0;
    int indices = 0;
};
