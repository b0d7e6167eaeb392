/*
 * Compiles a vertex and a fragment shader and links them into the program the wrapper owns. A
 * failure at either stage is logged, releases what was created and makes Build return false.
 */
#include "engine/backends/sdl/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string FirstLine(const std::string& s) {
    size_t end = s.find('\n');
    return end == std::string::npos ? s : s.substr(0, end);
}

// Returns 0 on failure, which is never a valid shader name, so Build can test the result directly.
GLuint Compile(const char* name, GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one byte is allocated, even when the driver reports no log.
        std::string log(size_t(len > 0 ? len : 1), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Log::Error(std::string("GlRenderer: shader ") + name +
                   (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " does not compile: " + FirstLine(log));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* name, const char* vs, const char* fs) {
    GLuint v = Compile(name, GL_VERTEX_SHADER, vs);
    GLuint f = Compile(name, GL_FRAGMENT_SHADER, fs);
    // Both stages are compiled before this test, so errors in both are logged in one run.
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, v);
    glAttachShader(id_, f);
    glLinkProgram(id_);
    // A shader deleted while attached is only marked; GL frees it once the program goes.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::string log(size_t(len > 0 ? len : 1), '\0');
        glGetProgramInfoLog(id_, len, nullptr, log.data());
        Log::Error(std::string("GlRenderer: shader ") + name + " does not link: " + FirstLine(log));
        glDeleteProgram(id_);
        // Clearing the id keeps the destructor from deleting the program again.
        id_ = 0;
        return false;
    }
    return true;
}

}  // namespace engine
