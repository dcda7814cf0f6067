// Antialiased line segments in scene coordinates, collected between begin()
// and end() and drawn in one call through a transform. Widths are in pixels;
// Mesa's smooth lines are at least one pixel wide, so a thinner line is drawn
// one pixel wide with its coverage (alpha) scaled by the width.
#pragma once

#include "gfx/Gl.h"
#include "gfx/ShaderProgram.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

class LineBatch
{
public:
    LineBatch() = default;
    ~LineBatch();
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;

    bool create(std::string& messages);
    void release();
    bool isValid() const { return program.isValid(); }

    void begin(float width);
    void add(const glm::vec3& from, const glm::vec3& to, const glm::vec4& colour);
    // Draws the collected segments through transform (scene to clip space).
    void end(const glm::mat4& transform);

    std::size_t segmentCount() const { return vertices.size() / 2; }

private:
    struct Vertex
    {
        glm::vec3 position;
        glm::vec4 colour;
    };

    ShaderProgram program;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    float width = 1;
    std::vector<Vertex> vertices;
};
