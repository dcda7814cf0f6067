// Textured squares placed in the scene (markers and text): each sprite is
// its texture's rectangle in pixel units, x to the right and y downwards
// from the top-left corner, moved by -centre and then by a world transform.
// The texture's colour is multiplied by a tint; pixels with alpha below
// 1/255 are dropped and the rest are blended.
#pragma once

#include "gfx/Gl.h"
#include "gfx/ShaderProgram.h"

#include <glm/glm.hpp>

#include <string>

class Texture2D;

class SpriteBatch
{
public:
    SpriteBatch() = default;
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    bool create(std::string& messages);
    void release();
    bool isValid() const { return program.isValid(); }

    void begin(const glm::mat4& viewProjection);
    void draw(const Texture2D& texture, const glm::mat4& world, const glm::vec2& centre,
              const glm::vec4& tint);
    void end();

private:
    ShaderProgram program;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    glm::mat4 viewProjectionMatrix{1.0f};
};
