#pragma once
// OpenGL 3.3 core entry points (Mesa's libGL exports them, so no loader is
// needed) and a small shader-program wrapper. Include only from the window
// backend's .cpp files.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <string>

namespace engine {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the compiler's first line logged.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    GLuint Id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    void Use() const { glUseProgram(id_); }

  private:
    GLuint id_ = 0;
};

}  // namespace engine
