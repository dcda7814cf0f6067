/*
 * Compiles a vertex stage and a fragment stage, links them into one program and keeps its handle,
 * gathering every compiler and linker log into one text; buildEffect wraps build for a single
 * shared source. Each set call looks up the uniform by name and writes it to the program in use,
 * so use must come first.
 */
#include "gfx/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace {

std::string InfoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the terminating null, so a length of 1 or less means there is no text.
    if (length <= 1)
        return {};
    std::vector<char> text(length);
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    // The string is built from the null-terminated text, so the trailing null is not copied into
    // it.
    return std::string(text.data());
}

// A compiled shader, or 0 with the compiler's text appended to messages.
GLuint Compile(GLenum stage, const std::string& source, std::string& messages)
{
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // The log is appended on success too, so warnings reach the caller.
    messages += InfoLog(shader, false);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::~ShaderProgram()
{
    release();
}

bool ShaderProgram::build(const std::string& vertexSource, const std::string& fragmentSource,
                          std::string& messages)
{
    release();
    // Clearing here means messages holds only this build's text.
    messages.clear();
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, messages);
    // Both stages are compiled even when the first one fails, so messages gets the errors of both.
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, messages);
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        messages += InfoLog(program, true);
        // release deletes the program and sets it to 0, so the return below reports failure.
        if (!ok)
            release();
    }
    glDeleteShader(vertex);   // 0 is ignored; a linked program keeps its shaders
    glDeleteShader(fragment);
    return program != 0;
}

bool ShaderProgram::buildEffect(const std::string& source, std::string& messages)
{
    const std::string header = "#version 330 core\n";
    return build(header + "#define VERTEX_SHADER\n#line 1\n" + source,
                 header + "#define FRAGMENT_SHADER\n#line 1\n" + source, messages);
}

void ShaderProgram::release()
{
    if (program)
        glDeleteProgram(program);
    program = 0;
}

void ShaderProgram::use() const
{
    glUseProgram(program);
}

GLint ShaderProgram::location(const char* name) const
{
    // An unknown name gives -1, which the glUniform calls ignore.
    return glGetUniformLocation(program, name);
}

void ShaderProgram::set(const char* name, const glm::mat4& value) const
{
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::set(const char* name, const glm::vec4& value) const
{
    glUniform4fv(location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::set(const char* name, const glm::vec3& value) const
{
    glUniform3fv(location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::set(const char* name, const glm::vec2& value) const
{
    glUniform2fv(location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::set(const char* name, float value) const
{
    glUniform1f(location(name), value);
}

void ShaderProgram::set(const char* name, int value) const
{
    glUniform1i(location(name), value);
}
