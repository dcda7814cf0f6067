/*
 * Draws textured rectangles, one draw call each. create builds the program and a shared unit
 * square; begin sets the program, blending and view-projection; draw sets each sprite's uniforms
 * and draws; end turns blending off. After a successful create, the calls must run begin, then
 * draw any number of times, then end.
 */
#include "gfx/SpriteBatch.h"

#include "gfx/Texture2D.h"

namespace {

const char* const VertexSource = R"(#version 330 core
layout(location = 0) in vec2 corner; // 0 or 1 in each direction
uniform mat4 worldViewProjection;
uniform vec2 size;   // texture pixels
uniform vec2 centre; // texture pixels
out vec2 textureCoordinate;
void main()
{
    textureCoordinate = corner;
    gl_Position = worldViewProjection * vec4(corner * size - centre, 0.0, 1.0);
}
)";

const char* const FragmentSource = R"(#version 330 core
in vec2 textureCoordinate;
uniform sampler2D picture;
uniform vec4 tint;
out vec4 fragment;
void main()
{
    vec4 colour = texture(picture, textureCoordinate) * tint;
    if (colour.a < 1.0 / 255.0)
        discard;
    fragment = colour;
}
)";

} // namespace

SpriteBatch::~SpriteBatch()
{
    release();
}

bool SpriteBatch::create(std::string& messages)
{
    release();
    if (!program.build(VertexSource, FragmentSource, messages))
        return false;
    // Two triangles over the unit square. Each corner scaled by size gives pixels, and the corner
    // itself is the texture coordinate, so t = 0 samples the picture's first row.
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

void SpriteBatch::release()
{
    if (vertexArray) {
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(1, &vertexBuffer);
    }
    vertexArray = vertexBuffer = 0;
    program.release();
}

void SpriteBatch::begin(const glm::mat4& viewProjection)
{
    program.use();
    // The shader's sampler reads texture unit 0, where draw binds each texture.
    program.set("picture", 0);
    glBindVertexArray(vertexArray);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    viewProjectionMatrix = viewProjection;
}

void SpriteBatch::draw(const Texture2D& texture, const glm::mat4& world, const glm::vec2& centre,
                       const glm::vec4& tint)
{
    // An empty texture, such as TextCache's for an empty text, draws nothing.
    if (!texture.isValid())
        return;
    texture.bind(0);
    // Clears any sampler object on unit 0, so the texture's own clamp-to-edge and mipmap settings
    // apply.
    glBindSampler(0, 0);
    program.set("worldViewProjection", viewProjectionMatrix * world);
    program.set("size", glm::vec2(texture.width(), texture.height()));
    program.set("centre", centre);
    program.set("tint", tint);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void SpriteBatch::end()
{
    // Blending is off after end, whatever it was before begin, and the program stays in use.
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}
