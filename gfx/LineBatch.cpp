/*
 * Draws batches of coloured line segments through a small shader program. create builds the
 * program and a vertex array whose two attributes match the shader's locations; begin sets the
 * width and empties the list; add appends two vertices per segment; end uploads the list, draws it
 * as GL_LINES and empties it. release is called by the destructor and by create, so a second
 * create does not leak the first objects.
 */
#include "gfx/LineBatch.h"

#include <algorithm>
#include <cstddef>

namespace {

// Lines narrower than 1 are drawn 1 pixel wide but with their alpha scaled by coverage: a width of
// 0.5 halves the alpha.
const char* const VertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 colour;
uniform mat4 transform;
uniform float coverage;
out vec4 lineColour;
void main()
{
    gl_Position = transform * vec4(position, 1.0);
    lineColour = vec4(colour.rgb, colour.a * coverage);
}
)";

const char* const FragmentSource = R"(#version 330 core
in vec4 lineColour;
out vec4 fragment;
void main()
{
    fragment = lineColour;
}
)";

} // namespace

LineBatch::~LineBatch()
{
    release();
}

bool LineBatch::create(std::string& messages)
{
    release();
    if (!program.build(VertexSource, FragmentSource, messages))
        return false;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    glBindVertexArray(0);
    return true;
}

void LineBatch::release()
{
    // The vertex array and the buffer are created together, so a nonzero vertexArray means both
    // exist.
    if (vertexArray) {
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(1, &vertexBuffer);
    }
    vertexArray = vertexBuffer = 0;
    program.release();
    vertices.clear();
}

void LineBatch::begin(float lineWidth)
{
    width = lineWidth;
    vertices.clear();
}

void LineBatch::add(const glm::vec3& from, const glm::vec3& to, const glm::vec4& colour)
{
    vertices.push_back({from, colour});
    vertices.push_back({to, colour});
}

void LineBatch::end(const glm::mat4& transform)
{
    if (vertices.empty() || !isValid())
        return;
    program.use();
    program.set("transform", transform);
    program.set("coverage", std::min(width, 1.0f));
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The whole list is re-uploaded on every call, which GL_STREAM_DRAW suits.
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    glLineWidth(std::max(width, 1.0f));
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));
    // Blending and smoothing are switched off again so that later drawing starts from the default
    // state.
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    vertices.clear();
}
