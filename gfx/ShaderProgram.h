// A linked GLSL program and its uniforms, set by name.
#pragma once

#include "gfx/Gl.h"

#include <glm/glm.hpp>

#include <string>

class ShaderProgram
{
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links the two stages. On failure the program stays empty
    // and messages holds the compiler's or linker's text; on success it holds
    // any warnings (often empty).
    bool build(const std::string& vertexSource, const std::string& fragmentSource,
               std::string& messages);
    // One source for both stages, as an effect file: compiled once with
    // VERTEX_SHADER and once with FRAGMENT_SHADER defined, under
    // "#version 330 core" (so the source has no #version line of its own).
    bool buildEffect(const std::string& source, std::string& messages);
    void release();
    bool isValid() const { return program != 0; }

    void use() const;
    // Uniform setters; the program must be in use. Unknown names are ignored,
    // as GLSL drops uniforms that a shader does not read.
    void set(const char* name, const glm::mat4& value) const;
    void set(const char* name, const glm::vec4& value) const;
    void set(const char* name, const glm::vec3& value) const;
    void set(const char* name, const glm::vec2& value) const;
    void set(const char* name, float value) const;
    void set(const char* name, int value) const;

private:
    GLint location(const char* name) const;

    GLuint program = 0;
};
